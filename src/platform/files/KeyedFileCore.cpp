// The SQL of a file declaration and the conversions between buffer fields and SQL values.
#include "platform/files/KeyedFileCore.h"

#include <cctype>
#include <utility>

#include "platform/files/SqliteDatabase.h"
#include "platform/values/Windows1252.h"

namespace platform::files {

namespace {

// Turns a declared record into SQL text and carries values between a record buffer and SQLite
// statements. The constructor fills columns_, runs Validate and then builds the layout rows; the
// other public methods only read that state. Index, equality and walk SQL share
// ComponentExpression, and for optional keys NotEmptyCondition, so a change to either alters the
// index definitions and the queries together. The constructor finishes even for a bad declaration,
// so Problem() has to be empty before the SQL is used.
bool IsPlainName(const std::string& name) {
  // The cast is needed because isalpha is undefined for negative values, which bytes above 127 are
  // where char is signed. A name like 2ND fails here: digits may only follow the first character.
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Used only to compare names. SQLite ignores ASCII case in identifiers, so RecordId and RECORDID
// would be the same column.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Adds quotes without escaping any inside the name, which relies on Validate admitting only
// letters, digits and underscores. The quotes let a keyword such as ORDER serve as a column or
// index name.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// This spelling is stored in the layout table, so changing it makes the declaration differ from
// the rows in existing files.
std::string TypeText(const ColumnDecl& column) {
  switch (column.type) {
    case FieldType::Byte: return "BYTE";
    case FieldType::Long: return "LONG";
    case FieldType::String: return "STRING(" + std::to_string(column.length) + ")";
    case FieldType::Decimal:
      return "DECIMAL(" + std::to_string(column.length) + "," + std::to_string(column.places) + ")";
  }
  return {};
}

// Gives "0.00" for 2 places and "0" for none, so that a column default has the same fixed form as
// a written decimal.
std::string ZeroText(int places) {
  std::string text = "0";
  if (places > 0) text += "." + std::string(static_cast<std::size_t>(places), '0');
  return text;
}

// A column's value as the queries compare it: texts as UTF-8 without trailing blanks,
// decimals in fixed form with their places.
SqlValue ValueOf(const FieldRef& ref) {
  // The member that isText does not select keeps its default, so the defaulted == of SqlValue,
  // which compares all three members, works for values of either kind.
  SqlValue value;
  switch (ref.Type()) {
    case FieldType::Byte:
    case FieldType::Long: value.integer = ref.Integer(); break;
    case FieldType::String:
      value.isText = true;
      value.text = values::Windows1252ToUtf8(ref.Text());
      break;
    case FieldType::Decimal:
      value.isText = true;
      value.text = ref.DecimalValue().ToFixed(ref.Places());
      break;
  }
  return value;
}

}  // namespace

KeyedFileCore::KeyedFileCore(const std::vector<Field>& fields, std::vector<KeyDecl> keys)
    : keys_(std::move(keys)) {
  for (const Field& field : fields) {
    ColumnDecl column{field.name, field.ref.Type(), field.ref.Length(), field.ref.Places(), {}};
    // Decimals go into TEXT columns because a numeric column would turn "12.00" into 12 and lose
    // the places.
    column.sqlType =
        column.type == FieldType::Byte || column.type == FieldType::Long ? "INTEGER" : "TEXT";
    columns_.push_back(std::move(column));
  }
  // Needs columns_ complete, and only records a problem in problem_; the layout code below still
  // runs for a bad declaration.
  Validate(fields);
  for (const ColumnDecl& column : columns_)
    layout_.push_back({"field", column.name, TypeText(column)});
  for (const KeyDecl& key : keys_) {
    std::string definition;
    if (key.primary) definition += "PRIMARY ";
    definition += key.unique ? "UNIQUE" : "DUPLICATES";
    if (key.optional) definition += " OPTIONAL";
    if (key.noCase) definition += " NOCASE";
    definition += " (";
    for (std::size_t i = 0; i < key.fields.size(); ++i) {
      if (i > 0) definition += ", ";
      const int field = key.fields[i];
      // An index that Validate has rejected still arrives here, and without this test it would
      // read outside columns_.
      if (field >= 0 && field < static_cast<int>(columns_.size()))
        definition += columns_[static_cast<std::size_t>(field)].name;
    }
    definition += ")";
    layout_.push_back({"key", key.name, definition});
  }
}

// Names end up in SQL text, so only plain identifiers pass, and none that SQLite would take
// for something else.
void KeyedFileCore::Validate(const std::vector<Field>& fields) {
  std::vector<std::string> seen;
  // Tests and records in one call: a new name is remembered in upper case, and a repeated one
  // returns true.
  auto taken = [&](const std::string& name) {
    const std::string upper = Upper(name);
    for (const std::string& other : seen)
      if (other == upper) return true;
    seen.push_back(upper);
    return false;
  };
  // Each later finding overwrites problem_, so the last one found is the one reported.
  if (fields.empty()) problem_ = "the record has no fields";
  for (const ColumnDecl& column : columns_) {
    const std::string upper = Upper(column.name);
    // These are SQLite's names for the row number. A column called rowid would hide the number by
    // which the queries here address and order records.
    if (!IsPlainName(column.name) || upper == "ROWID" || upper == "OID" || upper == "_ROWID_")
      problem_ = "field name not usable: " + column.name;
    else if (taken(column.name))
      problem_ = "field declared twice: " + column.name;
    if (column.type == FieldType::String && column.length <= 0)
      problem_ = "string field without length: " + column.name;
  }
  // SQLite keeps tables and indexes in one namespace, so key names are checked against both table
  // names. The field names are dropped from the list, since an index may share its name with a
  // column.
  seen.assign({"RECORDS", "LAYOUT"});
  for (const KeyDecl& key : keys_) {
    // SQLite reserves names that begin with sqlite_ and refuses to create an index with one.
    if (!IsPlainName(key.name) || Upper(key.name).starts_with("SQLITE_"))
      problem_ = "key name not usable: " + key.name;
    else if (taken(key.name))
      problem_ = "key name taken: " + key.name;
    if (key.fields.empty()) problem_ = "key without components: " + key.name;
    for (int field : key.fields)
      if (field < 0 || field >= static_cast<int>(columns_.size()))
        problem_ = "key component out of range: " + key.name;
  }
}

// The result holds two statements, so it has to go through Execute; Prepare would compile just the
// first.
std::string KeyedFileCore::CreateTablesSql() const {
  std::string sql = "CREATE TABLE records (";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const ColumnDecl& column = columns_[i];
    if (i > 0) sql += ", ";
    sql += Quoted(column.name) + " " + column.sqlType + " NOT NULL DEFAULT ";
    switch (column.type) {
      case FieldType::Byte:
      case FieldType::Long: sql += "0"; break;
      case FieldType::String: sql += "''"; break;
      case FieldType::Decimal: sql += "'" + ZeroText(column.places) + "'"; break;
    }
  }
  sql += "); CREATE TABLE layout (position INTEGER PRIMARY KEY, item TEXT NOT NULL, "
         "name TEXT NOT NULL, definition TEXT NOT NULL);";
  return sql;
}

std::string KeyedFileCore::InsertLayoutSql() {
  return "INSERT INTO layout (position, item, name, definition) VALUES (?, ?, ?, ?)";
}

// The operand is either a quoted column or "?", and both sides of a comparison must get the same
// wrapping. Decimals are cast because as text "9.00" would sort after "10.00". SQLite's built-in
// upper() folds ASCII letters only, so é and É remain different in a key that ignores case.
std::string KeyedFileCore::ComponentExpression(const ColumnDecl& column, bool noCase,
                                               const std::string& operand) const {
  switch (column.type) {
    case FieldType::Byte:
    case FieldType::Long: return operand;
    case FieldType::String: return noCase ? "upper(rtrim(" + operand + "))" : "rtrim(" + operand + ")";
    case FieldType::Decimal: return "CAST(" + operand + " AS REAL)";
  }
  return operand;
}

// The parentheses stay even for a single component, because SelectWalkSql inserts text just before
// the last character.
std::string KeyedFileCore::KeyColumns(int key) const {
  const KeyDecl& decl = Key(key);
  std::string list = "(";
  for (std::size_t i = 0; i < decl.fields.size(); ++i) {
    const ColumnDecl& column = columns_[static_cast<std::size_t>(decl.fields[i])];
    if (i > 0) list += ", ";
    list += ComponentExpression(column, decl.noCase, Quoted(column.name));
  }
  return list + ")";
}

// Writes one "?" per component in key order, the order in which KeyValues and RowKeyValues return
// their values.
std::string KeyedFileCore::KeyParameters(int key) const {
  const KeyDecl& decl = Key(key);
  std::string list = "(";
  for (std::size_t i = 0; i < decl.fields.size(); ++i) {
    const ColumnDecl& column = columns_[static_cast<std::size_t>(decl.fields[i])];
    if (i > 0) list += ", ";
    list += ComponentExpression(column, decl.noCase, "?");
  }
  return list + ")";
}

// "NOT (c1 empty AND c2 empty ...)": the records an optional key holds.
std::string KeyedFileCore::NotEmptyCondition(int key) const {
  // For a number A and a string B this gives NOT ("A" = 0 AND rtrim("B") = ''), so a record with A
  // = 0 and B = 'x' is still in the key. SQLite uses a partial index only when the query's
  // condition implies the index's own, hence the shared text.
  const KeyDecl& decl = Key(key);
  std::string condition = "NOT (";
  for (std::size_t i = 0; i < decl.fields.size(); ++i) {
    const ColumnDecl& column = columns_[static_cast<std::size_t>(decl.fields[i])];
    if (i > 0) condition += " AND ";
    switch (column.type) {
      case FieldType::Byte:
      case FieldType::Long: condition += Quoted(column.name) + " = 0"; break;
      case FieldType::String: condition += "rtrim(" + Quoted(column.name) + ") = ''"; break;
      case FieldType::Decimal: condition += "CAST(" + Quoted(column.name) + " AS REAL) = 0"; break;
    }
  }
  return condition + ")";
}

// The text is compared exactly with the SQL stored in the file, so even a changed space makes an
// existing index count as different.
std::string KeyedFileCore::CreateIndexSql(int key) const {
  const KeyDecl& decl = Key(key);
  std::string columns = KeyColumns(key);
  std::string sql = decl.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  sql += Quoted(decl.name) + " ON records " + columns;
  if (decl.optional) sql += " WHERE " + NotEmptyCondition(key);
  return sql;
}

// The leading rowid is why ReadRecord and RowKeyValues add 1 to a field's position.
std::string KeyedFileCore::SelectColumns() const {
  std::string list = "rowid";
  for (const ColumnDecl& column : columns_) list += ", " + Quoted(column.name);
  return list;
}

// The rowid is left out, so SQLite assigns it.
std::string KeyedFileCore::InsertSql() const {
  std::string names;
  std::string parameters;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) {
      names += ", ";
      parameters += ", ";
    }
    names += Quoted(columns_[i].name);
    parameters += "?";
  }
  return "INSERT INTO records (" + names + ") VALUES (" + parameters + ")";
}

std::string KeyedFileCore::UpdateSql() const {
  std::string sql = "UPDATE records SET ";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += Quoted(columns_[i].name) + " = ?";
  }
  return sql + " WHERE rowid = ?";
}

std::string KeyedFileCore::DeleteSql() { return "DELETE FROM records WHERE rowid = ?"; }

std::string KeyedFileCore::CountSql() { return "SELECT count(*) FROM records"; }

std::string KeyedFileCore::SelectEqualSql(int key) const {
  std::string sql = "SELECT " + SelectColumns() + " FROM records WHERE ";
  if (Key(key).optional) sql += NotEmptyCondition(key) + " AND ";
  sql += KeyColumns(key) + " = " + KeyParameters(key) + " ORDER BY rowid LIMIT 1";
  return sql;
}

std::string KeyedFileCore::SelectWalkSql(int key, Direction direction, bool inclusive) const {
  const bool forward = direction == Direction::kForward;
  std::string columns = KeyColumns(key);
  std::string parameters = KeyParameters(key);
  if (!inclusive) {
    // Turns "(e1, e2)" into "(e1, e2, rowid)". Row values compare from left to right, so going
    // forward from key 5 at rowid 7, (5, 8) comes before (6, 1), and duplicates are neither
    // skipped nor returned twice.
    columns.insert(columns.size() - 1, ", rowid");
    parameters.insert(parameters.size() - 1, ", ?");
  }
  std::string comparison = forward ? ">" : "<";
  // Without a rowid in the comparison, the sort order picks among duplicates: forward starts at
  // the lowest rowid of the key, backward at the highest.
  if (inclusive) comparison += "=";

  std::string sql = "SELECT " + SelectColumns() + " FROM records WHERE ";
  if (Key(key).optional) sql += NotEmptyCondition(key) + " AND ";
  sql += columns + " " + comparison + " " + parameters + " ORDER BY ";
  const KeyDecl& decl = Key(key);
  for (int field : decl.fields) {
    const ColumnDecl& column = columns_[static_cast<std::size_t>(field)];
    sql += ComponentExpression(column, decl.noCase, Quoted(column.name));
    // Every component and the rowid must sort in the direction of the comparison, or LIMIT 1 would
    // not return the nearest record.
    sql += forward ? ", " : " DESC, ";
  }
  sql += forward ? "rowid LIMIT 1" : "rowid DESC LIMIT 1";
  return sql;
}

std::string KeyedFileCore::SelectRecordOrderSql(Direction direction, bool fromStart) const {
  const bool forward = direction == Direction::kForward;
  std::string sql = "SELECT " + SelectColumns() + " FROM records";
  // Without a WHERE clause, forward yields the first record and backward the last.
  if (!fromStart) sql += forward ? " WHERE rowid > ?" : " WHERE rowid < ?";
  sql += forward ? " ORDER BY rowid LIMIT 1" : " ORDER BY rowid DESC LIMIT 1";
  return sql;
}

// Leaves parameter n+1 alone, so for UpdateSql the caller binds the rowid separately.
void KeyedFileCore::BindRecord(SqliteStatement& statement, const std::vector<Field>& fields) const {
  for (std::size_t i = 0; i < fields.size() && i < columns_.size(); ++i) {
    const SqlValue value = ValueOf(fields[i].ref);
    const int index = static_cast<int>(i) + 1;
    if (value.isText)
      statement.BindText(index, value.text);
    else
      statement.BindInteger(index, value.integer);
  }
}

void KeyedFileCore::ReadRecord(const SqliteStatement& statement,
                               const std::vector<Field>& fields) const {
  for (std::size_t i = 0; i < fields.size() && i < columns_.size(); ++i) {
    FieldRef ref = fields[i].ref;
    const int column = static_cast<int>(i) + 1;
    switch (ref.Type()) {
      case FieldType::Byte:
      case FieldType::Long: ref.SetInteger(statement.Integer(column)); break;
      case FieldType::String: ref.SetText(values::Utf8ToWindows1252(statement.Text(column))); break;
      case FieldType::Decimal: ref.SetDecimal(values::Decimal::Parse(statement.Text(column))); break;
    }
  }
}

std::vector<SqlValue> KeyedFileCore::KeyValues(int key, const std::vector<Field>& fields) const {
  std::vector<SqlValue> result;
  for (int field : Key(key).fields) result.push_back(ValueOf(fields[static_cast<std::size_t>(field)].ref));
  return result;
}

// The statement must stand on a row of a query built with SelectColumns. Texts stay in the stored
// UTF-8, ready to be bound again without passing through Windows-1252.
std::vector<SqlValue> KeyedFileCore::RowKeyValues(int key, const SqliteStatement& statement) const {
  std::vector<SqlValue> result;
  for (int field : Key(key).fields) {
    const ColumnDecl& column = columns_[static_cast<std::size_t>(field)];
    SqlValue value;
    if (column.sqlType == "INTEGER") {
      value.integer = statement.Integer(field + 1);
    } else {
      value.isText = true;
      value.text = statement.Text(field + 1);
    }
    result.push_back(std::move(value));
  }
  return result;
}

// Stops at the first component that has a value.
bool KeyedFileCore::KeyIsEmpty(int key, const std::vector<Field>& fields) const {
  for (int field : Key(key).fields)
    if (!fields[static_cast<std::size_t>(field)].ref.IsEmpty()) return false;
  return true;
}

// With firstIndex 1 and two components, the values take parameters 1 and 2, and a walk that goes
// past a record expects its rowid in 3.
void KeyedFileCore::BindValues(SqliteStatement& statement, int firstIndex,
                               const std::vector<SqlValue>& values) {
  int index = firstIndex;
  for (const SqlValue& value : values) {
    if (value.isText)
      statement.BindText(index, value.text);
    else
      statement.BindInteger(index, value.integer);
    ++index;
  }
}

}  // namespace platform::files
