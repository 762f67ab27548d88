// A spooler window keeps the definition it read for as long as the definitions file shows no
// change; every change, however it is made, still shows at the next refresh.
#include <cstdio>
#include <filesystem>
#include <string>

#include "spooler/SpoolerFixture.h"
#include "support/SqliteTools.h"

namespace {

using namespace spooler_test;
using testing_support::RunSqlite;

class DefinitionChangeTest : public SpoolerTest {
 protected:
  std::string DefFile() { return settings / "spr-def.tps"; }

  // Waits for the window to show `folder`, after a change that stored it.
  void ExpectShown(const std::string& folder, const char* how) {
    EXPECT_TRUE(Eventually([&] { return ScreenText(1, kSpoolerPath) == folder; }))
        << how << ": got '" << ScreenText(1, kSpoolerPath) << "', expected '" << folder << "'";
  }

  void UpdateWithShell(const std::string& path, const std::string& folder) {
    EXPECT_EQ(RunSqlite(path, ".timeout 10000\nUPDATE records SET SPOOLERPATH = '" + folder + "' WHERE RECORDID = 1;"), "");
  }
};

TEST_F(DefinitionChangeTest, EveryChangeShowsAtTheNextRefresh) {
  AddDefinition(1, jobs / "a0", "txt", 10);
  StartSpooler(1, 1);
  ExpectShown(jobs / "a0", "first read");

  // Names of one length, so that the file keeps its size, written in quick succession.
  int serial = 0;
  auto next = [&] { return jobs / ("a" + std::to_string(++serial % 10)); };
  const auto viaThisProcess = [&](const std::string& folder) {
    ChangeDefinition(1, [&](engine::DefRecord& record) { record.SPOOLERPATH = folder; });
  };
  for (int round = 0; round < 3; ++round) {
    viaThisProcess(next());
    const std::string folder = next();
    viaThisProcess(folder);  // a second commit straight after the first
    ExpectShown(folder, "another connection of this process");
  }

  for (int round = 0; round < 2; ++round) {
    const std::string folder = next();
    UpdateWithShell(DefFile(), folder);
    ExpectShown(folder, "another process");
  }

  // Another process puts a new file in the old one's place: the window still holds the old
  // file open, and must not go by what that one says.
  {
    const std::string copy = DefFile() + ".copy";
    std::filesystem::copy_file(DefFile(), copy);
    const std::string folder = next();
    UpdateWithShell(copy, folder);
    ASSERT_EQ(std::rename(copy.c_str(), DefFile().c_str()), 0);
    ExpectShown(folder, "a file put in its place");
    const std::string after = next();
    viaThisProcess(after);
    ExpectShown(after, "a change to the new file");
  }

  // A file that another process has switched to write-ahead logging, where commits leave the
  // header alone.
  EXPECT_EQ(RunSqlite(DefFile(), ".timeout 10000\nPRAGMA journal_mode = WAL;"), "wal\n");
  for (int round = 0; round < 2; ++round) {
    const std::string folder = next();
    UpdateWithShell(DefFile(), folder);
    ExpectShown(folder, "another process, WAL");
    const std::string mine = next();
    viaThisProcess(mine);
    ExpectShown(mine, "this process, WAL");
  }
}

// The window that finds its definition gone still closes, with the definition read before.
TEST_F(DefinitionChangeTest, ARemovedDefinitionsFileClosesTheWindow) {
  AddDefinition(1, jobs / "a0", "txt", 10);
  StartSpooler(1, 1);
  ExpectShown(jobs / "a0", "first read");
  ASSERT_EQ(std::remove(DefFile().c_str()), 0);  // by another program: the window's DEF stays open
  EXPECT_TRUE(Eventually([&] { return !Spooler(1).has_value(); }));
  EXPECT_TRUE(Eventually([&] { return SpoolerCount() == 0; }));
}

}  // namespace

// Another program that holds the definitions file locked for a while (a long save, a sqlite3
// shell inside a transaction) has not deleted the definition: the window stays open and goes on
// with what it read last.
TEST_F(DefinitionChangeTest, AFileHeldLockedByAnotherProgramLeavesTheWindowOpen) {
  AddDefinition(1, jobs / "a0", "txt", 10);
  StartSpooler(1, 1);
  ExpectShown(jobs / "a0", "first read");
  // The shell commits a change, so that the next refresh reads the record again, then at once
  // takes the write lock and keeps a second change uncommitted for 3 s: every refresh meanwhile
  // finds the file locked.
  const auto Set = [&](const char* folder) {
    return "UPDATE records SET SPOOLERPATH = '" + std::string(jobs / folder) + "' WHERE RECORDID = 1;\n";
  };
  EXPECT_EQ(RunSqlite(DefFile(), Set("a2") + "BEGIN EXCLUSIVE;\n" + Set("a1") + ".shell sleep 3\nCOMMIT;"), "");
  ExpectShown(jobs / "a1", "after the lock");
  EXPECT_TRUE(Spooler(1).has_value()) << "the window closed while the file was locked";
}
