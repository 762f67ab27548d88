// Shared pieces of the keyed-file tests: a definitions-like record with its keys, a fixture
// with two declarations (DEF and DEFA) of one file in a fresh folder, and the sqlite3 shell as
// a second, real process (support/SqliteTools.h).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/KeyedFile.h"
#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"
#include "support/SqliteTools.h"
#include "support/TempFolder.h"

namespace keyedfiles_test {

using testing_support::RunSqlite;
using testing_support::SqliteShell;

using platform::files::Field;
using platform::files::KeyDecl;
using platform::files::KeyedFileOf;
using platform::values::Decimal;
using platform::values::DecimalField;
using platform::values::FixedString;

struct DefLike {
  std::int32_t RECORDID = 0;
  FixedString<50> PRINTERNAME;
  FixedString<255> SPOOLERPATH;
  FixedString<3> FILEEXTENSION;
  std::int32_t TIMER = 0;
  std::uint8_t PREVIEW = 0;
  DecimalField<7, 2> SIZE;
  FixedString<25> PAPERNAME;

  std::vector<Field> Fields() {
    return {{"RECORDID", RECORDID},           {"PRINTERNAME", PRINTERNAME},
            {"SPOOLERPATH", SPOOLERPATH},     {"FILEEXTENSION", FILEEXTENSION},
            {"TIMER", TIMER},                 {"PREVIEW", PREVIEW},
            {"SIZE", SIZE},                   {"PAPERNAME", PAPERNAME}};
  }
};

enum Key : int { DEFAULTKEY = 0, PATHEXTENSIONKEY, PATHPRINTERNAMEKEY };

inline std::vector<KeyDecl> DefLikeKeys() {
  return {{.name = "DEFAULTKEY", .fields = {0}, .primary = true, .unique = true, .optional = true, .noCase = true},
          {.name = "PATHEXTENSIONKEY", .fields = {2, 3}, .unique = true, .optional = true, .noCase = true},
          {.name = "PATHPRINTERNAMEKEY", .fields = {2, 1, 0}, .optional = true, .noCase = true}};
}

using DefLikeFile = KeyedFileOf<DefLike>;

class KeyedFileTest : public ::testing::Test {
 protected:
  KeyedFileTest() {
    fileName = (folder / "spr-def.tps");
    path = folder / "spr-def.tps";
  }

  void SetUp() override {
    DEF.ClearBuffer();
    DEFA.ClearBuffer();
  }

  void TearDown() override {
    DEF.Close();
    DEFA.Close();
  }

  // A new file opened through DEF.
  void CreateAndOpen() {
    ASSERT_EQ(DEF.Create(), 0) << platform::files::ErrorText();
    ASSERT_EQ(DEF.Open(), 0) << platform::files::ErrorText();
  }

  // Adds a record through DEF; returns the error code.
  int AddRecord(std::int32_t id, std::string_view folder, std::string_view extension,
                std::string_view printer = "Printer") {
    DefLike& r = DEF.Record();
    DEF.ClearBuffer();
    r.RECORDID = id;
    r.SPOOLERPATH = folder;
    r.FILEEXTENSION = extension;
    r.PRINTERNAME = printer;
    r.TIMER = 100 + id;
    return DEF.Add();
  }

  // The ids that NEXT (or PREVIOUS) reads from here on, until it fails.
  static std::vector<std::int32_t> WalkIds(DefLikeFile& file, bool forward) {
    std::vector<std::int32_t> ids;
    while ((forward ? file.Next() : file.Previous()) == 0) ids.push_back(file.Record().RECORDID);
    return ids;
  }

  testing_support::TempFolder folder;
  FixedString<255> fileName;
  std::string path;
  DefLikeFile DEF{"DEF", &fileName, DefLikeKeys()};
  DefLikeFile DEFA{"DEFA", &fileName, DefLikeKeys()};
};

}  // namespace keyedfiles_test
