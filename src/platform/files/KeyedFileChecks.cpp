// Layout, index and index-content checks of a settings database.
#include "platform/files/KeyedFileChecks.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileErrorMapping.h"
#include "platform/files/FileErrors.h"
#include "platform/files/KeyCheckCache.h"

namespace platform::files {

namespace {

// Decides whether a database file fits its declaration, going from cheap checks to the dear one.
// VerifyFile runs them in one transaction: the layout, then the index definitions, then the index
// content, which is skipped when the cache knows the file's stamp. The layout and index helpers
// also serve a rebuild, which needs the first check but repairs what the others find. Failures set
// the thread's error state and come back as its code, except that StoredIndexes hands its SQLite
// result to the caller.
constexpr int kSqliteCorrupt = 11;  // SQLITE_CORRUPT, the code of a damaged database

// Runs `sql` (without parameters) and hands each row to `row`.
template <class RowHandler>
SqliteResult ForEachRow(SqliteDatabase& db, std::string_view sql, RowHandler&& row) {
  SqliteStatement statement;
  if (SqliteResult result = db.Prepare(sql, statement); !result.Ok()) return result;
  for (;;) {
    switch (statement.Next()) {
      // The break leaves only the switch, so the loop steps to the next row; the other two cases
      // return.
      case SqliteStatement::Step::kRow: row(statement); break;
      case SqliteStatement::Step::kDone: return {};
      case SqliteStatement::Step::kError: return statement.Error();
    }
  }
}

// 0 when the indexes hold exactly the records' keys; 46 when they do not; 90 when the table
// itself is damaged.
int CheckIndexContent(SqliteDatabase& db) {
  std::vector<std::string> problems;
  const SqliteResult result =
      ForEachRow(db, "PRAGMA integrity_check(records)",
                 [&](const SqliteStatement& row) { problems.push_back(row.Text(0)); });
  if (!result.Ok()) return FailWithSqlite(result);
  // SQLite answers with the single row "ok" or with one row for each problem found.
  if (problems.size() == 1 && problems[0] == "ok") return kNoError;
  for (const std::string& problem : problems) {
    // "row 3 missing from index DEFAULTKEY" can be cured by a rebuild; a message without " index "
    // concerns the table, so the first such one decides for 90 even among index problems.
    if (problem.find(" index ") == std::string::npos)
      return SetError(kFileSystemError, std::to_string(kSqliteCorrupt), problem);
  }
  return SetError(kRebuildKeys);
}

}  // namespace

int CheckLayout(SqliteDatabase& db, const KeyedFileCore& core) {
  // Counted first because reading a missing table would fail as an SQL error instead of giving 47.
  int tables = 0;
  SqliteResult result = ForEachRow(
      db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name IN ('records', 'layout')",
      [&](const SqliteStatement&) { ++tables; });
  if (!result.Ok()) return FailWithSqlite(result);
  if (tables != 2) return SetError(kInvalidDeclaration);

  std::vector<LayoutRow> stored;
  result = ForEachRow(db, "SELECT item, name, definition FROM layout ORDER BY position",
                      [&](const SqliteStatement& row) {
                        stored.push_back({row.Text(0), row.Text(1), row.Text(2)});
                      });
  if (!result.Ok()) return FailWithSqlite(result);
  // Row order counts as well as content, hence the ORDER BY above.
  if (stored != core.Layout()) return SetError(kInvalidDeclaration);

  // The layout table only describes the records, so the real columns are compared too, by place,
  // name and type.
  std::vector<std::pair<std::string, std::string>> columns;
  result = ForEachRow(db, "SELECT name, type FROM pragma_table_info('records')",
                      [&](const SqliteStatement& row) {
                        columns.emplace_back(row.Text(0), row.Text(1));
                      });
  if (!result.Ok()) return FailWithSqlite(result);
  if (columns.size() != core.Columns().size()) return SetError(kInvalidDeclaration);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].first != core.Columns()[i].name || columns[i].second != core.Columns()[i].sqlType)
      return SetError(kInvalidDeclaration);
  }
  return kNoError;
}

SqliteResult StoredIndexes(SqliteDatabase& db, std::map<std::string, std::string>& indexes) {
  return ForEachRow(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'index'",
                    [&](const SqliteStatement& row) { indexes[row.Text(0)] = row.Text(1); });
}

// The stored text must equal the declared statement exactly. Even a change of spacing in
// CreateIndexSql would make existing files answer 46 until they are built again.
bool IndexIsAsDeclared(const std::map<std::string, std::string>& indexes,
                       const KeyedFileCore& core, int key) {
  const auto found = indexes.find(core.Key(key).name);
  return found != indexes.end() && found->second == core.CreateIndexSql(key);
}

int VerifyFile(SqliteDatabase& db, const KeyedFileCore& core, const std::string& path,
               FileIdentity& identity) {
  // The first read inside the transaction takes a shared lock, so in rollback-journal mode no
  // other connection can commit between the checks and the stamp.
  if (SqliteResult result = db.Execute("BEGIN"); !result.Ok()) return FailWithSqlite(result);
  int code = CheckLayout(db, core);
  if (code == kNoError) {
    std::map<std::string, std::string> indexes;
    if (SqliteResult result = StoredIndexes(db, indexes); !result.Ok()) {
      code = FailWithSqlite(result);
    } else {
      for (int key = 0; key < core.KeyCount() && code == kNoError; ++key)
        if (!IndexIsAsDeclared(indexes, core, key)) code = SetError(kRebuildKeys);
    }
  }
  if (code == kNoError) {
    // Taken before the content is read, so a change during that reading would not be remembered as
    // clean under its newer stamp.
    const StampResult stamp = StampOf(path);
    if (!stamp.stamp) {
      code = FailWithErrno(stamp.error, true);
    } else {
      identity = stamp.stamp->identity;
      if (!KeyCheckCache::KnownClean(*stamp.stamp)) {
        code = CheckIndexContent(db);
        if (code == kNoError) KeyCheckCache::RememberClean(*stamp.stamp);
      }
    }
  }
  // The rollback's own result is dropped, so the caller gets the code of the check that failed.
  if (code != kNoError) {
    (void)db.Execute("ROLLBACK");
    return code;
  }
  if (SqliteResult result = db.Execute("COMMIT"); !result.Ok()) return FailWithSqlite(result);
  return kNoError;
}

}  // namespace platform::files
