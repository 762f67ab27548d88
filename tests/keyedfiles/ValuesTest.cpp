// Field values on disk: strings cut and stored as readable UTF-8, decimals in fixed form, and
// the layout as the sqlite3 tool shows it.
#include "KeyedFileFixture.h"

namespace keyedfiles_test {
namespace {

// Writes each case, reopens the file and reads it back by key, then looks at the same rows with
// the sqlite3 shell, so that both the values and their stored form are checked.
TEST_F(KeyedFileTest, FieldValuesSurviveTheRoundTripAsTheirTypesDefine) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  struct Case {
    std::int32_t id;
    std::string size;      // given to the DECIMAL(7,2)
    std::string expected;  // what reading it back gives, and what the file holds
  };
  // Halves round away from zero, on the negative side too: -7.505 becomes -7.51. Missing decimals
  // are filled up, 12 to 12.00, and 99999.99 is the largest value seven digits with two decimals
  // can hold.
  const Case cases[] = {
      {1, "7.505", "7.51"}, {2, "-7.505", "-7.51"}, {3, "12", "12.00"},
      {4, "0", "0.00"},     {5, "99999.99", "99999.99"},
  };
  for (const Case& c : cases) {
    // Folder and extension stay blank in all five records. They do not collide in the unique
    // PATHEXTENSIONKEY, because that optional key leaves out records with both parts blank.
    DEF.ClearBuffer();
    DefLike& r = DEF.Record();
    r.RECORDID = c.id;
    r.SIZE = Decimal::Parse(c.size);
    r.PAPERNAME = std::string(30, 'n');  // 30 characters into a STRING(25)
    r.PREVIEW = 255;
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // literal.
    r.TIMER = -2147483647 - 1;
    r.PRINTERNAME = "Caf\xe9 Laser  ";  // Windows-1252 e acute, trailing blanks
    ASSERT_EQ(DEF.Add(), 0);
  }
  DEF.Close();
  ASSERT_EQ(DEF.Open(), 0);
  for (const Case& c : cases) {
    DEF.ClearBuffer();
    DEF.Record().RECORDID = c.id;
    ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);
    const DefLike& r = DEF.Record();
    EXPECT_EQ(r.SIZE.Value().ToFixed(2), c.expected) << "given " << c.size;
    EXPECT_EQ(r.SIZE.Value(), Decimal::Parse(c.expected));
    EXPECT_EQ(r.PAPERNAME.View(), std::string(25, 'n'));
    EXPECT_EQ(r.PREVIEW, 255);
    EXPECT_EQ(r.TIMER, -2147483647 - 1);
    EXPECT_EQ(r.PRINTERNAME, "Caf\xe9 Laser");
  }

  // SQLite's length() counts characters, not bytes: the accented e takes two bytes in UTF-8, yet
  // the name counts 10. SIZE is kept as text, which is why 12.00 and 0.00 show their decimals.
  EXPECT_EQ(RunSqlite(path, "SELECT RECORDID, SIZE, length(PAPERNAME), PRINTERNAME, "
                            "length(PRINTERNAME), typeof(SIZE) FROM records ORDER BY RECORDID;"),
            "1|7.51|25|Caf\xc3\xa9 Laser|10|text\n"
            "2|-7.51|25|Caf\xc3\xa9 Laser|10|text\n"
            "3|12.00|25|Caf\xc3\xa9 Laser|10|text\n"
            "4|0.00|25|Caf\xc3\xa9 Laser|10|text\n"
            "5|99999.99|25|Caf\xc3\xa9 Laser|10|text\n");
}

TEST_F(KeyedFileTest, TheFileShowsItsLayoutAndKeysToTheSqliteTool) {
  ASSERT_EQ(DEF.Create(), 0);
  EXPECT_FALSE(DEF.IsOpen()) << "CREATE leaves the file closed";
  // The keys follow the eight fields in one numbering. Their parts stand in key order, not record
  // order: the field indexes {2, 1, 0} in DefLikeKeys give SPOOLERPATH, PRINTERNAME, RECORDID.
  EXPECT_EQ(RunSqlite(path, "SELECT position, item, name, definition FROM layout ORDER BY position;"),
            "1|field|RECORDID|LONG\n"
            "2|field|PRINTERNAME|STRING(50)\n"
            "3|field|SPOOLERPATH|STRING(255)\n"
            "4|field|FILEEXTENSION|STRING(3)\n"
            "5|field|TIMER|LONG\n"
            "6|field|PREVIEW|BYTE\n"
            "7|field|SIZE|DECIMAL(7,2)\n"
            "8|field|PAPERNAME|STRING(25)\n"
            "9|key|DEFAULTKEY|PRIMARY UNIQUE OPTIONAL NOCASE (RECORDID)\n"
            "10|key|PATHEXTENSIONKEY|UNIQUE OPTIONAL NOCASE (SPOOLERPATH, FILEEXTENSION)\n"
            "11|key|PATHPRINTERNAMEKEY|DUPLICATES OPTIONAL NOCASE (SPOOLERPATH, PRINTERNAME, "
            "RECORDID)\n");
  // Case and trailing blanks are taken out of the indexed expressions, so "c:\a " and "C:\A" count
  // as equal. The WHERE clause drops a record only if every part is empty: one with id 1 but blank
  // folder and printer is still in PATHPRINTERNAMEKEY.
  EXPECT_EQ(RunSqlite(path, "SELECT sql FROM sqlite_schema WHERE type = 'index' ORDER BY name;"),
            "CREATE UNIQUE INDEX \"DEFAULTKEY\" ON records (\"RECORDID\") WHERE NOT (\"RECORDID\" = 0)\n"
            "CREATE UNIQUE INDEX \"PATHEXTENSIONKEY\" ON records (upper(rtrim(\"SPOOLERPATH\")), "
            "upper(rtrim(\"FILEEXTENSION\"))) WHERE NOT (rtrim(\"SPOOLERPATH\") = '' AND "
            "rtrim(\"FILEEXTENSION\") = '')\n"
            "CREATE INDEX \"PATHPRINTERNAMEKEY\" ON records (upper(rtrim(\"SPOOLERPATH\")), "
            "upper(rtrim(\"PRINTERNAME\")), \"RECORDID\") WHERE NOT (rtrim(\"SPOOLERPATH\") = '' AND "
            "rtrim(\"PRINTERNAME\") = '' AND \"RECORDID\" = 0)\n");
  EXPECT_EQ(RunSqlite(path, "PRAGMA journal_mode;"), "delete\n");
}

TEST_F(KeyedFileTest, TheNameIsTheProgramsAndTheFileLiesWhereItMapsTo) {
  const std::string programName = folder.Path().string() + "\\spr-def.tps";
  // DEF was given a pointer to fileName, so a name assigned after its construction is the one it
  // uses. The three trailing blanks must not become part of the name.
  fileName = programName + "   ";
  EXPECT_EQ(DEF.Name(), programName);
  ASSERT_EQ(DEF.Create(), 0);
  EXPECT_TRUE(std::filesystem::exists(path)) << "a backslash is a separator";
  EXPECT_EQ(DEF.Open(), 0);
}

}  // namespace
}  // namespace keyedfiles_test
