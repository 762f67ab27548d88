// The settings files a walk starts from, written through the program's own file layer, and
// what the program stored, read back with the sqlite3 shell as a second process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "setup/NewDefinition.h"
#include "support/SqliteTools.h"

namespace desktop_test {

struct Definition {
  int id = 1;
  std::string printer = "PDF";
  std::string folder = "C:\\QVSPOOL";
  std::string extension = "TXT";
  int timer = 100;
  bool preview = false;
};

// Stores `definition` and its default print settings on A4 into the files in `folder`.
inline void WriteDefinition(const std::filesystem::path& folder, const Definition& definition) {
  engine::Shared().DefFileName = (folder / "spr-def.tps").string();
  engine::Shared().SetFileName = (folder / "spr-set.tps").string();
  if (!std::filesystem::exists(folder / "spr-def.tps")) {
    ASSERT_EQ(engine::DEF.Create(), 0);
  }
  if (!std::filesystem::exists(folder / "spr-set.tps")) {
    ASSERT_EQ(engine::SET.Create(), 0);
  }
  ASSERT_EQ(engine::DEF.Open(), 0);
  engine::DEF.ClearBuffer();
  engine::DefRecord& record = engine::DEF.Record();
  record.RECORDID = definition.id;
  record.PRINTERNAME = definition.printer;
  record.USEDEFAULT = definition.printer.empty() ? 1 : 0;
  record.PREVIEW = definition.preview ? 1 : 0;
  record.SPOOLERPATH = definition.folder;
  record.FILEEXTENSION = definition.extension;
  record.TIMER = definition.timer;
  ASSERT_EQ(engine::DEF.Add(), 0);
  engine::DEF.Close();
  ASSERT_EQ(engine::SET.Open(), 0);
  engine::SET.ClearBuffer();
  engine::SetRecord& settings = engine::SET.Record();
  setup::FillDefaultPrintSettings(settings);
  settings.RECORDIDLINK = definition.id;
  settings.PAPERTYPE = 9;
  settings.PAPERNAME = "A4";
  settings.PAPERWIDTH = 2100;
  settings.PAPERHEIGHT = 2970;
  ASSERT_EQ(engine::SET.Add(), 0);
  engine::SET.Close();
  engine::ResetSharedStateForTesting();
}

// One value per line of the rows that `query` selects from the file's records.
inline std::string Query(const std::filesystem::path& file, const std::string& query) {
  if (!std::filesystem::exists(file)) return "(no file " + file.filename().string() + ")";
  std::string text = testing_support::RunSqlite(file.string(), ".timeout 5000\n" + query + ";\n");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace desktop_test
