// A small RAII layer over SQLite's C API: one connection, its prepared statements, and the
// outcome of each call. This file pair is the only place that includes <sqlite3.h>; SQL text
// comes from the caller, values go in through bound parameters only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_file;

namespace platform::files {

// The outcome of one SQLite call: SQLite's extended result code (0 for success), the
// connection's message, and the operating system's errno where SQLite reports one.
struct SqliteResult {
  int code = 0;
  int systemErrno = 0;
  std::string message;

  bool Ok() const { return code == 0; }
  bool IsBusy() const;            // locked by another connection beyond the busy timeout
  bool IsUniqueConflict() const;  // a UNIQUE index refused the row
  bool IsPermission() const;      // the operating system or SQLite denied access
  bool IsMissingFile() const;     // the file or its folder does not exist
  bool IsCorrupt() const;         // not a database, or a damaged one
};

class SqliteStatement {
 public:
  enum class Step { kRow, kDone, kError };

  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1.
  void BindInteger(int index, std::int64_t value);
  void BindText(int index, std::string_view text);

  // Runs to the next row; on kError the result is in Error().
  [[nodiscard]] Step Next();
  const SqliteResult& Error() const { return error_; }

  // Columns of the current row, numbered from 0. A NULL reads as 0 or "".
  std::int64_t Integer(int column) const;
  std::string Text(int column) const;

 private:
  friend class SqliteDatabase;
  SqliteStatement(sqlite3_stmt* statement, sqlite3* connection)
      : statement_(statement), connection_(connection) {}

  sqlite3_stmt* statement_ = nullptr;
  sqlite3* connection_ = nullptr;
  SqliteResult error_;
};

class SqliteDatabase {
 public:
  enum class Mode {
    kReadWrite,  // an existing file, for reading and writing
    kReadOnly,   // an existing file, for reading only
    kCreate,     // made when missing
  };

  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens the connection. SQLite reads the file lazily, so a file that is not a database is
  // reported by the first statement, not here.
  [[nodiscard]] SqliteResult Open(const std::string& path, Mode mode);
  void Close();
  bool IsOpen() const { return connection_ != nullptr; }

  // How long a statement waits for another connection's lock before it fails as busy.
  void SetBusyTimeout(int milliseconds);

  [[nodiscard]] SqliteResult Prepare(std::string_view sql, SqliteStatement& statement);
  // Runs SQL text without parameters, possibly several statements.
  [[nodiscard]] SqliteResult Execute(std::string_view sql);
  // Prepares and runs a statement to its end, ignoring any rows.
  [[nodiscard]] static SqliteResult RunToEnd(SqliteStatement& statement);

  std::int64_t LastInsertRowid() const;
  std::int64_t Changes() const;  // rows changed by the last INSERT, UPDATE or DELETE
  std::int64_t TotalChanges() const;  // rows changed through this connection since it opened

  // SQLite's data version: it changes whenever another connection, of this process or another,
  // has committed a change to the file since the last time it was asked. Asking takes a short
  // read transaction, so it sees every commit made before it.
  [[nodiscard]] SqliteResult DataVersion(std::int64_t& version);

  // The file change counter of the database header, read through the connection's own file
  // handle (no lock taken, no descriptor opened or closed). In rollback-journal mode every
  // commit, by any connection of any process, raises it before the writer lets go of the file.
  // nullopt for a file in WAL mode, where commits leave it alone, or a header that cannot be
  // read.
  std::optional<std::uint32_t> HeaderChangeCounter() const;

 private:
  SqliteResult ResultOf(int code) const;

  sqlite3* connection_ = nullptr;
  mutable sqlite3_file* mainFile_ = nullptr;  // the database file's handle, once asked for
};

// SQLite's own text for a result code, for when no connection can tell more.
std::string SqliteCodeText(int code);

}  // namespace platform::files
