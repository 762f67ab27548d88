// A small RAII layer over SQLite's C API: one connection, its prepared statements, and the
// outcome of each call. This file pair is the only place that includes <sqlite3.h>; SQL text
// comes from the caller, values go in through bound parameters only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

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

 private:
  SqliteResult ResultOf(int code) const;

  sqlite3* connection_ = nullptr;
};

// SQLite's own text for a result code, for when no connection can tell more.
std::string SqliteCodeText(int code);

}  // namespace platform::files
