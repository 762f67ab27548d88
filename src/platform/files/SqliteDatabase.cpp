// The SQLite layer: connections, statements and result codes.
#include "platform/files/SqliteDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <utility>

namespace platform::files {

namespace {

// Wraps a SQLite connection and its statements so that destructors release the handles and
// outcomes arrive as SqliteResult. A caller opens the database, prepares a statement, binds its
// parameters and steps it with Next, whose failure is kept in Error(). MakeResult treats row and
// done codes as success and otherwise reads the connection's latest error, so it must run before
// another call on that connection replaces it.
SqliteResult MakeResult(sqlite3* connection, int code) {
  SqliteResult result;
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return result;
  result.code = code;
  if (connection != nullptr) {
    result.code = sqlite3_extended_errcode(connection);
    // The low byte of an extended code is its primary code. With code 5, a connection reporting
    // 261 is accepted because 261 & 0xff is 5; a connection reporting 1 speaks of another error,
    // and 5 is kept.
    if ((result.code & 0xff) != (code & 0xff)) result.code = code;
    result.message = sqlite3_errmsg(connection);
    result.systemErrno = sqlite3_system_errno(connection);
  } else {
    result.message = sqlite3_errstr(code);
  }
  return result;
}

}  // namespace

bool SqliteResult::IsBusy() const {
  // Extended variants such as 517 reduce to 5, SQLITE_BUSY, and are recognised too.
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteResult::IsUniqueConflict() const {
  // Compares whole extended codes, because other violations such as NOT NULL share the same
  // primary code.
  return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
}

bool SqliteResult::IsPermission() const {
  const int primary = code & 0xff;
  if (primary == SQLITE_PERM || primary == SQLITE_AUTH || primary == SQLITE_READONLY) return true;
  // These two codes have many causes, so the system's errno decides whether access was denied.
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)
    return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS;
  return false;
}

bool SqliteResult::IsMissingFile() const {
  // ENOTDIR means that a part of the path which should be a folder is something else.
  return (code & 0xff) == SQLITE_CANTOPEN && (systemErrno == ENOENT || systemErrno == ENOTDIR);
}

bool SqliteResult::IsCorrupt() const {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SqliteCodeText(int code) { return sqlite3_errstr(code); }

// --- SqliteStatement ---

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// The source is left with null handles, so only one object finalizes the statement; finalizing
// null does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      connection_(std::exchange(other.connection_, nullptr)),
      error_(std::move(other.error_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test a self-move would finalize the statement and then keep its dead handle.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    connection_ = std::exchange(other.connection_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

void SqliteStatement::BindInteger(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once. BindRecord depends on this, as its value
  // is gone before the statement runs.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

SqliteStatement::Step SqliteStatement::Next() {
  // The handle is null in a statement that was default-constructed, moved from or left by a failed
  // Prepare.
  if (statement_ == nullptr) {
    error_ = MakeResult(nullptr, SQLITE_MISUSE);
    return Step::kError;
  }
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return Step::kRow;
  if (code == SQLITE_DONE) return Step::kDone;
  error_ = MakeResult(connection_, code);
  return Step::kError;
}

std::int64_t SqliteStatement::Integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  // The length is asked after sqlite3_column_text, which may convert the value and so change its
  // size. Using it keeps zero bytes inside the text.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

// --- SqliteDatabase ---

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteResult SqliteDatabase::Open(const std::string& path, Mode mode) {
  Close();
  int flags = SQLITE_OPEN_EXRESCODE;
  switch (mode) {
    case Mode::kReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::kReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::kCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
  }
  sqlite3* connection = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
  if (code != SQLITE_OK) {
    SqliteResult result = MakeResult(connection, code);
    if (connection == nullptr) result.message = sqlite3_errstr(code);
    // SQLite usually returns a handle even when opening fails, and it must still be closed, but
    // only after MakeResult has copied the message from it.
    sqlite3_close_v2(connection);
    return result;
  }
  connection_ = connection;
  sqlite3_extended_result_codes(connection_, 1);
  return {};
}

void SqliteDatabase::Close() {
  if (connection_ == nullptr) return;
  // The v2 call lets statements outlive this object: SQLite frees the connection once the last of
  // them is finalized.
  sqlite3_close_v2(connection_);
  connection_ = nullptr;
  // The file handle belongs to the closed connection, and the next one has to ask for its own.
  mainFile_ = nullptr;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
  if (connection_ != nullptr) sqlite3_busy_timeout(connection_, milliseconds);
}

SqliteResult SqliteDatabase::Prepare(std::string_view sql, SqliteStatement& statement) {
  // Finalizes whatever the caller's statement held and leaves it empty, so that after a failure
  // Next reports an error instead of running the old SQL.
  statement = SqliteStatement();
  if (connection_ == nullptr) return MakeResult(nullptr, SQLITE_MISUSE);
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()), 0,
                                      &raw, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_finalize(raw);
    return ResultOf(code);
  }
  statement = SqliteStatement(raw, connection_);
  return {};
}

SqliteResult SqliteDatabase::Execute(std::string_view sql) {
  if (connection_ == nullptr) return MakeResult(nullptr, SQLITE_MISUSE);
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string text(sql);
  return ResultOf(sqlite3_exec(connection_, text.c_str(), nullptr, nullptr, nullptr));
}

SqliteResult SqliteDatabase::RunToEnd(SqliteStatement& statement) {
  for (;;) {
    switch (statement.Next()) {
      case SqliteStatement::Step::kRow: continue;
      case SqliteStatement::Step::kDone: return {};
      case SqliteStatement::Step::kError: return statement.Error();
    }
  }
}

std::int64_t SqliteDatabase::LastInsertRowid() const {
  return connection_ == nullptr ? 0 : sqlite3_last_insert_rowid(connection_);
}

std::int64_t SqliteDatabase::Changes() const {
  return connection_ == nullptr ? 0 : sqlite3_changes64(connection_);
}

std::int64_t SqliteDatabase::TotalChanges() const {
  return connection_ == nullptr ? 0 : sqlite3_total_changes64(connection_);
}

// The local statement is finalized on return, so its read transaction does not stay open.
// `version` is written only on success.
SqliteResult SqliteDatabase::DataVersion(std::int64_t& version) {
  SqliteStatement statement;
  if (SqliteResult result = Prepare("PRAGMA data_version", statement); !result.Ok()) return result;
  if (statement.Next() != SqliteStatement::Step::kRow) return statement.Error();
  version = statement.Integer(0);
  return {};
}

std::optional<std::uint32_t> SqliteDatabase::HeaderChangeCounter() const {
  if (connection_ == nullptr) return std::nullopt;
  // The handle stays the same for the connection's life; asked once.
  if (mainFile_ == nullptr &&
      sqlite3_file_control(connection_, "main", SQLITE_FCNTL_FILE_POINTER, &mainFile_) != SQLITE_OK) {
    mainFile_ = nullptr;
  }
  sqlite3_file* file = mainFile_;
  if (file == nullptr || file->pMethods == nullptr) return std::nullopt;
  // Bytes 18 and 19: the write and read versions, 1 for rollback journals, 2 for WAL. Bytes 24
  // to 27: the change counter, big-endian.
  unsigned char header[28] = {};
  // A file shorter than 28 bytes gives a short-read error and so ends here as well.
  if (file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK) return std::nullopt;
  if (header[18] != 1 || header[19] != 1) return std::nullopt;
  // Bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. The casts come first because a byte shifted by 24 as
  // a signed int could overflow.
  return static_cast<std::uint32_t>(header[24]) << 24 | static_cast<std::uint32_t>(header[25]) << 16 |
         static_cast<std::uint32_t>(header[26]) << 8 | static_cast<std::uint32_t>(header[27]);
}

SqliteResult SqliteDatabase::ResultOf(int code) const { return MakeResult(connection_, code); }

}  // namespace platform::files
