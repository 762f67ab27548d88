// Keys: uniqueness with case ignored, optional keys, walks in key order, writes to the record
// last read.
#include "KeyedFileFixture.h"

namespace keyedfiles_test {
namespace {

using platform::files::ErrorText;

TEST_F(KeyedFileTest, SameFolderAndExtensionInAnyCaseIsADuplicateAndNothingIsWritten) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\QVSPOOL", "txt"), 0);

  struct Case {
    std::string folder;
    std::string extension;
    int expected;
  };
  const Case cases[] = {
      {"c:\\qvspool", "TXT", 40},  // the same in other case
      {"C:\\QvSpool", "Txt", 40},
      {"C:\\QVSPOOL", "prn", 0},   // same folder, other extension
      {"C:\\OTHER", "txt", 0},     // same extension, other folder
  };
  std::int32_t id = 10;
  for (const Case& c : cases) {
    const std::int64_t before = DEF.Records();
    const int code = AddRecord(id++, c.folder, c.extension);
    const std::string text = ErrorText();
    EXPECT_EQ(code, c.expected) << c.folder << "." << c.extension;
    EXPECT_EQ(text, c.expected == 40 ? "Creates Duplicate Key" : "");
    EXPECT_EQ(DEF.Records(), before + (code == 0 ? 1 : 0));
  }

  // PUT: the record on C:\OTHER.txt moved onto c:\QVSPOOL.TXT is refused and stays as it was.
  DEF.ClearBuffer();
  DEF.Record().RECORDID = 13;
  ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);
  DEF.Record().SPOOLERPATH = "c:\\QVSPOOL";
  DEF.Record().FILEEXTENSION = "TXT";
  DEF.Record().TIMER = 999;
  EXPECT_EQ(DEF.Put(), 40);

  ASSERT_EQ(DEFA.Open(), 0);
  DEFA.Record().RECORDID = 13;
  ASSERT_EQ(DEFA.Get(DEFAULTKEY), 0);
  EXPECT_EQ(DEFA.Record().SPOOLERPATH, "C:\\OTHER");
  EXPECT_EQ(DEFA.Record().TIMER, 113) << "got a written record, expected nothing written";
}

TEST_F(KeyedFileTest, OptionalKeysLeaveEmptyComponentsOut) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  // Blank folder and extension: not in the unique key, so any number of them.
  EXPECT_EQ(AddRecord(1, "", ""), 0);
  EXPECT_EQ(AddRecord(2, "", ""), 0);
  // Same printer and folder: the key allows duplicates.
  EXPECT_EQ(AddRecord(3, "C:\\A", "x", "Laser"), 0);
  EXPECT_EQ(AddRecord(4, "C:\\A", "y", "Laser"), 0);
  // Id 0 is not in the primary key.
  EXPECT_EQ(AddRecord(0, "C:\\B", "z"), 0);
  EXPECT_EQ(AddRecord(0, "C:\\C", "z"), 0) << "two records with id 0 both stored";
  EXPECT_EQ(DEF.Records(), 6);

  DEF.ClearBuffer();
  EXPECT_EQ(DEF.Get(DEFAULTKEY), 35);
  EXPECT_EQ(ErrorText(), "Record Not Found");

  DEF.ClearBuffer();
  ASSERT_EQ(DEF.Set(DEFAULTKEY), 0);
  EXPECT_EQ(WalkIds(DEF, true), (std::vector<std::int32_t>{1, 2, 3, 4}));
  // Without SET the walk is in record order and sees every record.
  DEF.Close();
  ASSERT_EQ(DEF.Open(), 0);
  EXPECT_EQ(WalkIds(DEF, true), (std::vector<std::int32_t>{1, 2, 3, 4, 0, 0}));
}

TEST_F(KeyedFileTest, WalksFollowKeyOrderInBothDirectionsFromAnyPosition) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  for (std::int32_t id : {5, 3, 9, 1, 7}) ASSERT_EQ(AddRecord(id, "C:\\F" + std::to_string(id), "x"), 0);

  struct Case {
    std::int32_t setId;
    bool forward;
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {0, true, {1, 3, 5, 7, 9}},  {100, false, {9, 7, 5, 3, 1}}, {5, true, {5, 7, 9}},
      {5, false, {5, 3, 1}},       {6, true, {7, 9}},             {6, false, {5, 3, 1}},
      {10, true, {}},              {1, false, {1}},
  };
  for (const Case& c : cases) {
    DEF.ClearBuffer();
    DEF.Record().RECORDID = c.setId;
    ASSERT_EQ(DEF.Set(DEFAULTKEY), 0);
    EXPECT_EQ(WalkIds(DEF, c.forward), c.expected) << "SET " << c.setId << (c.forward ? " NEXT" : " PREVIOUS");
    EXPECT_EQ(platform::files::ErrorCode(), 33);
  }

  // A GET puts the position on the record read; a walk turns around from where it is.
  DEF.Record().RECORDID = 3;
  ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);
  ASSERT_EQ(DEF.Next(), 0);
  EXPECT_EQ(DEF.Record().RECORDID, 5);
  ASSERT_EQ(DEF.Next(), 0);
  ASSERT_EQ(DEF.Previous(), 0);
  EXPECT_EQ(DEF.Record().RECORDID, 5);
}

TEST_F(KeyedFileTest, CompositeKeyOrdersByComponentsWithCaseIgnoredAndTiesInAddingOrder) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "b", "1", "Zeta"), 0);
  ASSERT_EQ(AddRecord(2, "A", "2", "zeta"), 0);
  ASSERT_EQ(AddRecord(3, "a", "3", "Alpha"), 0);
  ASSERT_EQ(AddRecord(4, "B", "4", "alpha"), 0);
  ASSERT_EQ(AddRecord(5, "a", "5", "ALPHA"), 0);

  DEF.ClearBuffer();
  ASSERT_EQ(DEF.Set(PATHPRINTERNAMEKEY), 0);
  EXPECT_EQ(WalkIds(DEF, true), (std::vector<std::int32_t>{3, 5, 2, 4, 1}));

  // A position from folder and printer alone: the id component 0 lies before every id.
  DEF.ClearBuffer();
  DEF.Record().SPOOLERPATH = "A";
  DEF.Record().PRINTERNAME = "ZETA";
  ASSERT_EQ(DEF.Set(PATHPRINTERNAMEKEY), 0);
  EXPECT_EQ(WalkIds(DEF, true), (std::vector<std::int32_t>{2, 4, 1}));
  DEF.ClearBuffer();  // the walk left record 1 in the buffer
  DEF.Record().SPOOLERPATH = "A";
  DEF.Record().PRINTERNAME = "ZETA";
  ASSERT_EQ(DEF.Set(PATHPRINTERNAMEKEY), 0);
  EXPECT_EQ(WalkIds(DEF, false), (std::vector<std::int32_t>{5, 3}));

  // GET in a key that ignores case.
  DEF.ClearBuffer();
  DEF.Record().SPOOLERPATH = "b";
  DEF.Record().FILEEXTENSION = "4";
  ASSERT_EQ(DEF.Get(PATHEXTENSIONKEY), 0);
  EXPECT_EQ(DEF.Record().RECORDID, 4);
}

TEST_F(KeyedFileTest, PutAndDeleteActOnTheRecordLastRead) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  for (std::int32_t id : {1, 2, 3}) ASSERT_EQ(AddRecord(id, "C:\\F" + std::to_string(id), "x"), 0);
  DEF.Close();
  ASSERT_EQ(DEF.Open(), 0);

  EXPECT_EQ(DEF.Put(), 33) << "nothing read since the open";
  EXPECT_EQ(DEF.Delete(), 33);

  DEF.Record().RECORDID = 2;
  ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);
  DEF.Record().TIMER = 4242;
  DEF.Record().RECORDID = 20;  // the key may change too
  ASSERT_EQ(DEF.Put(), 0);

  ASSERT_EQ(DEFA.Open(), 0);
  DEFA.Record().RECORDID = 20;
  ASSERT_EQ(DEFA.Get(DEFAULTKEY), 0);
  EXPECT_EQ(DEFA.Record().TIMER, 4242);
  DEFA.Record().RECORDID = 2;
  EXPECT_EQ(DEFA.Get(DEFAULTKEY), 35);

  // Walk to the last record and delete it; the walk goes on from there.
  DEF.ClearBuffer();
  DEF.Record().RECORDID = 3;
  ASSERT_EQ(DEF.Set(DEFAULTKEY), 0);
  ASSERT_EQ(DEF.Next(), 0);
  ASSERT_EQ(DEF.Record().RECORDID, 3);
  ASSERT_EQ(DEF.Delete(), 0);
  EXPECT_EQ(DEF.Delete(), 33) << "deleted already";
  ASSERT_EQ(DEF.Next(), 0);
  EXPECT_EQ(DEF.Record().RECORDID, 20);
  EXPECT_EQ(DEF.Records(), 2);

  // A failed read leaves no record to write.
  DEF.Record().RECORDID = 99;
  EXPECT_EQ(DEF.Get(DEFAULTKEY), 35);
  EXPECT_EQ(DEF.Put(), 33);

  // ADD makes the new record the one last read.
  ASSERT_EQ(AddRecord(7, "C:\\F7", "x"), 0);
  DEF.Record().TIMER = 77;
  ASSERT_EQ(DEF.Put(), 0);
  DEFA.Record().RECORDID = 7;
  ASSERT_EQ(DEFA.Get(DEFAULTKEY), 0);
  EXPECT_EQ(DEFA.Record().TIMER, 77);
}

TEST_F(KeyedFileTest, AWriteThroughOneInstanceIsSeenByAnotherAtItsNextRead) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  ASSERT_EQ(DEFA.Open(), 0);
  DEFA.Record().RECORDID = 1;
  ASSERT_EQ(DEFA.Get(DEFAULTKEY), 0);

  DEF.Record().TIMER = 555;
  ASSERT_EQ(DEF.Put(), 0);
  EXPECT_EQ(DEFA.Record().TIMER, 101) << "DEFA's buffer keeps what it read";
  ASSERT_EQ(DEFA.Get(DEFAULTKEY), 0);
  EXPECT_EQ(DEFA.Record().TIMER, 555);
}

}  // namespace
}  // namespace keyedfiles_test
