// The checks that OPEN and BUILD make of a settings database before they use it.
#pragma once

#include <map>
#include <string>

#include "platform/files/KeyedFileCore.h"
#include "platform/files/OpenFileRegistry.h"
#include "platform/files/SqliteDatabase.h"

namespace platform::files {

// 0 when the file holds both tables with this declaration's layout and columns; else the
// error, set: 47 for another layout, or what SQLite reported.
[[nodiscard]] int CheckLayout(SqliteDatabase& db, const KeyedFileCore& core);

// Every index of the file by name, with the SQL that made it.
[[nodiscard]] SqliteResult StoredIndexes(SqliteDatabase& db, std::map<std::string, std::string>& indexes);

// Whether the key's index exists and was made by exactly the declared SQL.
bool IndexIsAsDeclared(const std::map<std::string, std::string>& indexes, const KeyedFileCore& core,
                       int key);

// The checks of OPEN on a fresh connection, in one read transaction so that the file cannot
// change between them: layout (47), indexes present as declared (46), index content agreeing
// with the records (46; 90 when the table itself is damaged), this last at most once per
// version of the file. Sets the error; on success `identity` is the file's.
[[nodiscard]] int VerifyFile(SqliteDatabase& db, const KeyedFileCore& core, const std::string& path,
                             FileIdentity& identity);

}  // namespace platform::files
