// Error codes of OPEN, CREATE, REMOVE and BUILD, each provoked on a real file.
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "KeyedFileFixture.h"

namespace keyedfiles_test {
namespace {

using platform::files::ErrorCode;
using platform::files::ErrorText;
using platform::files::FileErrorCode;
using platform::files::FileErrorText;

std::string Bytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

TEST_F(KeyedFileTest, AMissingFileIsNotFoundAndNotCreated) {
  EXPECT_EQ(DEF.Open(), 2);
  EXPECT_EQ(ErrorText(), "File Not Found");
  EXPECT_FALSE(DEF.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(DEF.Remove(), 2);
  EXPECT_EQ(DEF.Build(), 2);

  fileName = (folder / "no-such-folder/spr-def.tps");
  EXPECT_EQ(DEF.Open(), 2);
  EXPECT_EQ(DEF.Create(), 90) << "a folder that does not exist";
  EXPECT_EQ(FileErrorCode(), "2");
  EXPECT_EQ(FileErrorText(), "No such file or directory");
}

TEST_F(KeyedFileTest, OpeningTwiceInOneThreadIs52AndLeavesTheInstanceAsItWas) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  for (std::int32_t id : {1, 2, 3}) ASSERT_EQ(AddRecord(id, "C:\\F" + std::to_string(id), "x"), 0);
  DEF.ClearBuffer();
  ASSERT_EQ(DEF.Set(DEFAULTKEY), 0);
  ASSERT_EQ(DEF.Next(), 0);

  EXPECT_EQ(DEF.Open(), 52);
  EXPECT_EQ(ErrorText(), "File Already Open");
  EXPECT_TRUE(DEF.IsOpen());
  ASSERT_EQ(DEF.Next(), 0);
  EXPECT_EQ(DEF.Record().RECORDID, 2) << "the walk goes on";
  EXPECT_EQ(DEF.Record().TIMER, 102);
  EXPECT_EQ(DEF.Put(), 0) << "and the record last read is still the one";
}

TEST_F(KeyedFileTest, RecordOperationsOnAClosedInstanceAre33) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  DEF.Close();
  DEF.Record().RECORDID = 1;
  EXPECT_EQ(DEF.Get(DEFAULTKEY), 33);
  EXPECT_EQ(DEF.Set(DEFAULTKEY), 33);
  EXPECT_EQ(DEF.Next(), 33);
  EXPECT_EQ(DEF.Previous(), 33);
  EXPECT_EQ(DEF.Add(), 33);
  EXPECT_EQ(DEF.Put(), 33);
  EXPECT_EQ(DEF.Delete(), 33);
  EXPECT_EQ(DEF.Records(), 0);
  EXPECT_EQ(ErrorCode(), 33);
  EXPECT_EQ(ErrorText(), "Record Not Available");

  ASSERT_EQ(DEF.Open(), 0);
  EXPECT_EQ(DEF.Get(7), 47) << "no key 7 in the declaration";
}

TEST_F(KeyedFileTest, ADatabaseOfAnotherLayoutIs47) {
  struct Case {
    const char* what;
    std::string script;  // run on a file made by CREATE; empty: a database of its own
  };
  const Case cases[] = {
      {"no tables of ours", ""},
      {"a field's type changed in the layout",
       "UPDATE layout SET definition = 'STRING(60)' WHERE name = 'PRINTERNAME';"},
      {"a key's attributes changed", "UPDATE layout SET definition = replace(definition, 'UNIQUE', "
                                     "'DUPLICATES') WHERE name = 'PATHEXTENSIONKEY';"},
      {"a field missing from the layout", "DELETE FROM layout WHERE name = 'PAPERNAME';"},
      {"a column dropped from the records", "ALTER TABLE records DROP COLUMN PAPERNAME;"},
      {"the layout table dropped", "DROP TABLE layout;"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path);
    if (c.script.empty()) {
      RunSqlite(path, "CREATE TABLE settings (name TEXT, value TEXT);");
    } else {
      ASSERT_EQ(DEF.Create(), 0);
      EXPECT_EQ(RunSqlite(path, c.script), "") << c.what;
    }
    EXPECT_EQ(DEF.Open(), 47) << c.what;
    EXPECT_EQ(ErrorText(), "Invalid Record Declaration");
    EXPECT_FALSE(DEF.IsOpen());
  }

  // A declaration that differs from the file's: one field shorter.
  struct Shorter {
    std::int32_t RECORDID = 0;
    FixedString<40> PRINTERNAME;
    std::vector<Field> Fields() { return {{"RECORDID", RECORDID}, {"PRINTERNAME", PRINTERNAME}}; }
  };
  KeyedFileOf<Shorter> other("OTHER", &fileName, {{.name = "DEFAULTKEY", .fields = {0}, .primary = true, .unique = true, .optional = true, .noCase = true}});
  ASSERT_EQ(DEF.Create(), 0);
  EXPECT_EQ(other.Open(), 47);
  ASSERT_EQ(other.Create(), 0);
  EXPECT_EQ(other.Open(), 0);
  other.Close();
  EXPECT_EQ(DEF.Open(), 47);
}

TEST_F(KeyedFileTest, AFileThatIsNoDatabaseOrIsDamagedIs90WithTheDriversCodeAndText) {
  folder.Write("spr-def.tps", Bytes(4096, 1));
  EXPECT_EQ(DEF.Open(), 90);
  EXPECT_EQ(ErrorText(), "File System Error");
  EXPECT_EQ(FileErrorCode(), "26");
  EXPECT_EQ(FileErrorText(), "file is not a database");
  EXPECT_FALSE(DEF.IsOpen());

  // A real file cut short.
  ASSERT_EQ(DEF.Create(), 0);
  ASSERT_EQ(DEF.Open(), 0);
  for (std::int32_t id = 1; id <= 50; ++id)
    ASSERT_EQ(AddRecord(id, "C:\\Folder" + std::to_string(id), "x"), 0);
  DEF.Close();
  std::filesystem::resize_file(path, 3000);
  EXPECT_EQ(DEF.Open(), 90);
  EXPECT_EQ(FileErrorCode(), "11");
  EXPECT_EQ(FileErrorText(), "database disk image is malformed");

  // CREATE replaces what is there.
  ASSERT_EQ(DEF.Create(), 0);
  ASSERT_EQ(DEF.Open(), 0);
  EXPECT_EQ(DEF.Records(), 0);
}

TEST_F(KeyedFileTest, DamagedInputNeverCrashes) {
  ASSERT_EQ(DEF.Create(), 0);
  ASSERT_EQ(DEF.Open(), 0);
  for (std::int32_t id = 1; id <= 200; ++id)
    ASSERT_EQ(AddRecord(id, "C:\\Folder" + std::to_string(id), "x", std::string(40, 'p')), 0);
  DEF.Close();
  std::ifstream in(path, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(original.size(), 8192u);

  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::string damaged = original;
    // Garbage over one page after the first, or over a few bytes of the header's page.
    const std::size_t pageSize = 4096;
    const std::size_t pages = damaged.size() / pageSize;
    if (seed % 3 == 0) {
      const std::string noise = Bytes(16, seed);
      damaged.replace(100 + seed * 7, noise.size(), noise);
    } else {
      const std::size_t page = 1 + seed % (pages - 1);
      damaged.replace(page * pageSize, pageSize, Bytes(pageSize, seed));
    }
    folder.Write("spr-def.tps", damaged);
    if (DEF.Open() == 0) {
      DEF.ClearBuffer();
      (void)DEF.Set(DEFAULTKEY);
      for (int i = 0; i < 300 && DEF.Next() == 0; ++i) {
      }
      DEF.Record().RECORDID = 100;
      (void)DEF.Get(DEFAULTKEY);
      (void)AddRecord(1000, "C:\\New", "n");
      (void)DEF.Records();
      DEF.Close();
    } else {
      EXPECT_NE(ErrorCode(), 0);
    }
    (void)DEF.Build();
  }
}

// Runs `step` in a child process under a user that neither owns the folder nor the file (as
// root: the user nobody); returns the codes the child reported.
std::vector<int> RunAsOtherUser(const std::function<std::vector<int>()>& step) {
  int results[2];
  if (pipe(results) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(results[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const std::vector<int> codes = step();
    const auto size = static_cast<ssize_t>(codes.size() * sizeof(int));
    _exit(write(results[1], codes.data(), static_cast<std::size_t>(size)) == size ? 0 : 3);
  }
  close(results[1]);
  std::vector<int> codes;
  int code = 0;
  while (read(results[0], &code, sizeof code) == static_cast<ssize_t>(sizeof code)) codes.push_back(code);
  close(results[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
  return codes;
}

TEST_F(KeyedFileTest, AFileOrFolderThatMayNotBeWrittenIs5) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  DEF.Close();
  // Readable and enterable by all, writable by nobody but its owner (as root: by no one else).
  const bool root = geteuid() == 0;
  ASSERT_EQ(chmod(folder.Path().c_str(), root ? 0755 : 0555), 0);
  ASSERT_EQ(chmod(path.c_str(), root ? 0600 : 0400), 0);
  const std::vector<int> codes = RunAsOtherUser([&] {
    return std::vector<int>{DEF.Open(), DEF.Create(), DEF.Remove(), DEF.Build()};
  });
  chmod(folder.Path().c_str(), 0700);
  chmod(path.c_str(), 0600);
  EXPECT_EQ(codes, (std::vector<int>{5, 5, 5, 5})) << "OPEN, CREATE, REMOVE, BUILD";
  ASSERT_EQ(DEF.Open(), 0) << "the file is as it was";
  EXPECT_EQ(DEF.Records(), 1);
}

TEST_F(KeyedFileTest, AnotherProcessHoldingTheFileLockedIs32UntilRecoverWaitsLongEnough) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  DEF.Close();

  SqliteShell holder(path);
  holder.Send("BEGIN EXCLUSIVE;");
  holder.Send("SELECT 'locked';");
  ASSERT_EQ(holder.ReadLine(), "locked");

  EXPECT_EQ(DEF.Open(), 32) << "after the default wait of one second";
  EXPECT_EQ(ErrorText(), "File Is Already Locked");
  EXPECT_FALSE(DEF.IsOpen());

  DEF.Send("Recover=10");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.Send("COMMIT;");
  });
  const int code = DEF.Open();
  release.join();
  EXPECT_EQ(code, 0) << "the second open waits up to 10 s and the holder lets go";
  DEF.Record().RECORDID = 1;
  EXPECT_EQ(DEF.Get(DEFAULTKEY), 0);
  EXPECT_EQ(holder.Finish(), 0);
}

TEST_F(KeyedFileTest, KeysThatNeedRebuildingAre46AndBuildMendsThem) {
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"an index dropped", "DROP INDEX PATHEXTENSIONKEY;"},
      {"an index of another definition", "DROP INDEX DEFAULTKEY; CREATE INDEX DEFAULTKEY ON records (RECORDID);"},
      // Built from lower() but declared as upper(): the entries disagree with the records.
      {"index entries that disagree with the records",
       "DROP INDEX PATHEXTENSIONKEY;"
       "CREATE UNIQUE INDEX \"PATHEXTENSIONKEY\" ON records (lower(rtrim(\"SPOOLERPATH\")), "
       "upper(rtrim(\"FILEEXTENSION\"))) WHERE NOT (rtrim(\"SPOOLERPATH\") = '' AND "
       "rtrim(\"FILEEXTENSION\") = '');"
       "PRAGMA writable_schema = ON;"
       "UPDATE sqlite_schema SET sql = replace(sql, 'lower(', 'upper(') WHERE name = "
       "'PATHEXTENSIONKEY';"},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
    ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
    ASSERT_EQ(AddRecord(2, "C:\\B", "y"), 0);
    DEF.Close();
    ASSERT_EQ(DEF.Open(), 0);  // known clean now
    DEF.Close();
    EXPECT_EQ(RunSqlite(path, c.script), "") << c.what;

    EXPECT_EQ(DEF.Open(), 46) << c.what;
    EXPECT_EQ(ErrorText(), "Key File Must Be Rebuilt");
    EXPECT_FALSE(DEF.IsOpen());
    EXPECT_EQ(DEF.Build(), 0) << c.what << ": " << ErrorText() << " " << FileErrorText();
    ASSERT_EQ(DEF.Open(), 0) << c.what;
    EXPECT_EQ(RunSqlite(path, "PRAGMA integrity_check;"), "ok\n") << c.what;
    EXPECT_EQ(AddRecord(3, "c:\\a", "X"), 40) << c.what << ": the rebuilt key refuses duplicates";
    DEF.Record().RECORDID = 2;
    EXPECT_EQ(DEF.Get(DEFAULTKEY), 0) << c.what;
    DEF.Close();
    ASSERT_EQ(DEF.Remove(), 0);
  }
}

TEST_F(KeyedFileTest, BuildRefusesRecordsThatBreakAUniqueKey) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  DEF.Close();
  EXPECT_EQ(RunSqlite(path, "DROP INDEX PATHEXTENSIONKEY; INSERT INTO records (RECORDID, "
                            "SPOOLERPATH, FILEEXTENSION) VALUES (2, 'c:\\a', 'X');"),
            "");
  EXPECT_EQ(DEF.Open(), 46);
  EXPECT_EQ(DEF.Build(), 40);
  EXPECT_EQ(DEF.Open(), 46) << "the failed rebuild changed nothing";
}

}  // namespace
}  // namespace keyedfiles_test
