// KeyedFileCore: how one file declaration is kept in SQLite. It turns the declared fields and
// keys into the tables, indexes and queries, and moves values between a record buffer and
// SQL parameters and columns.
//
// The database of a declaration:
//   records  one column per field, named after the field: BYTE and LONG as INTEGER, STRING as
//            TEXT (UTF-8, no trailing blanks), DECIMAL as TEXT in fixed form ("12.00").
//   layout   the declaration, one row per field and then one per key:
//            (position, item 'field' or 'key', name, definition), e.g.
//            (1, 'field', 'RECORDID', 'LONG'), (3, 'field', 'PRINTERNAME', 'STRING(50)'),
//            (12, 'key', 'DEFAULTKEY', 'PRIMARY UNIQUE OPTIONAL NOCASE (RECORDID)').
//   one index per key, named after the key, over the key's component expressions: a number
//   as it is, a string as rtrim(column), and as upper(rtrim(column)) when the key ignores case,
//   a decimal as CAST(column AS REAL). Unique keys are UNIQUE indexes; optional keys are partial
//   indexes WHERE NOT (all components empty). Queries use the same expressions and condition,
//   so that they see exactly what the index holds, and break ties by rowid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/FieldRef.h"
#include "platform/files/KeyedFile.h"

namespace platform::files {

class SqliteStatement;

// A key component's value as the queries bind it: a whole number or a UTF-8 text.
struct SqlValue {
  bool isText = false;
  std::int64_t integer = 0;
  std::string text;
  friend bool operator==(const SqlValue&, const SqlValue&) = default;
};

struct LayoutRow {
  std::string item;  // "field" or "key"
  std::string name;
  std::string definition;
  friend bool operator==(const LayoutRow&, const LayoutRow&) = default;
};

struct ColumnDecl {
  std::string name;
  FieldType type;
  int length = 0;
  int places = 0;
  std::string sqlType;  // "INTEGER" or "TEXT"
};

class KeyedFileCore {
 public:
  enum class Direction { kForward, kBackward };

  KeyedFileCore(const std::vector<Field>& fields, std::vector<KeyDecl> keys);

  // Empty when the declaration can be stored; else what is wrong with it.
  const std::string& Problem() const { return problem_; }

  const std::vector<ColumnDecl>& Columns() const { return columns_; }
  const std::vector<LayoutRow>& Layout() const { return layout_; }
  int KeyCount() const { return static_cast<int>(keys_.size()); }
  const KeyDecl& Key(int key) const { return keys_[static_cast<std::size_t>(key)]; }

  // Both tables, empty. The layout rows go in with InsertLayoutSql, one row per statement:
  // position, item, name, definition.
  std::string CreateTablesSql() const;
  static std::string InsertLayoutSql();
  std::string CreateIndexSql(int key) const;  // as SQLite keeps it in sqlite_schema

  // Every query returns the rowid in column 0 and the fields from column 1 on.
  std::string InsertSql() const;  // fields as parameters 1..n
  std::string UpdateSql() const;  // fields as 1..n, the rowid as n+1
  static std::string DeleteSql();  // the rowid as 1
  static std::string CountSql();
  // The first record, by rowid, whose key equals the bound key values.
  std::string SelectEqualSql(int key) const;
  // The next record in key order from the bound key values; `inclusive` takes the values
  // themselves, otherwise the key values and then a rowid are bound and the walk goes past.
  std::string SelectWalkSql(int key, Direction direction, bool inclusive) const;
  // The next record in record order; `fromStart` binds nothing, otherwise a rowid to go past.
  std::string SelectRecordOrderSql(Direction direction, bool fromStart) const;

  // Buffer to parameters 1..n, and columns 1..n to the buffer.
  void BindRecord(SqliteStatement& statement, const std::vector<Field>& fields) const;
  void ReadRecord(const SqliteStatement& statement, const std::vector<Field>& fields) const;
  // The key's values in the buffer, and in the current row of a query.
  std::vector<SqlValue> KeyValues(int key, const std::vector<Field>& fields) const;
  std::vector<SqlValue> RowKeyValues(int key, const SqliteStatement& statement) const;
  // Whether every component of the buffer's key is empty (an optional key then has no entry).
  bool KeyIsEmpty(int key, const std::vector<Field>& fields) const;
  static void BindValues(SqliteStatement& statement, int firstIndex,
                         const std::vector<SqlValue>& values);

 private:
  std::string ComponentExpression(const ColumnDecl& column, bool noCase,
                                  const std::string& operand) const;
  std::string KeyColumns(int key) const;     // "(e1, e2, ...)" on the columns
  std::string KeyParameters(int key) const;  // "(e1, e2, ...)" on parameters
  std::string NotEmptyCondition(int key) const;
  std::string SelectColumns() const;
  void Validate(const std::vector<Field>& fields);

  std::vector<ColumnDecl> columns_;
  std::vector<KeyDecl> keys_;
  std::vector<LayoutRow> layout_;
  std::string problem_;
};

}  // namespace platform::files
