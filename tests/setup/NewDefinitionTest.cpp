// New definitions: the next id read through DEFA, the stored defaults, the default print
// settings and a settings record left over under the new id.
#include "setup/NewDefinition.h"
#include "setup/SetupFixture.h"

namespace setup_test {
namespace {

using platform::values::Decimal;

// Ids are padded with zeros to three digits. 1000 needs four, so it gives ### instead of a cut
// number.
TEST(NewDefinition, ExtensionForId) {
  EXPECT_EQ(setup::ExtensionForId(1), "001");
  EXPECT_EQ(setup::ExtensionForId(42), "042");
  EXPECT_EQ(setup::ExtensionForId(999), "999");
  EXPECT_EQ(setup::ExtensionForId(1000), "###");
}

class NewDefinitionTest : public SetupFixture {
 protected:
  // Runs `body` on this thread with the settings files open, as the setup window holds them.
  template <class Body>
  void WithFilesOpen(Body body) {
    platform::runtime::LockGuard guard;
    if (!std::filesystem::exists(settings / "spr-def.tps")) {
      ASSERT_EQ(engine::DEF.Create(), 0);
    }
    if (!std::filesystem::exists(settings / "spr-set.tps")) {
      ASSERT_EQ(engine::SET.Create(), 0);
    }
    ASSERT_EQ(engine::DEF.Open(), 0);
    ASSERT_EQ(engine::SET.Open(), 0);
    // A failed ASSERT inside the body returns from the body alone, so both files are still closed
    // afterwards.
    body();
    engine::DEF.Close();
    engine::SET.Close();
  }
};

TEST_F(NewDefinitionTest, TheNextIdFollowsTheHighestAndLeavesDefAsItWas) {
  ASSERT_NO_FATAL_FAILURE(WithFilesOpen([] { EXPECT_EQ(setup::NextSpoolerId(), 1) << "an empty file"; }));
  ASSERT_NO_FATAL_FAILURE(Store({1, "", "A", "A"}));
  ASSERT_NO_FATAL_FAILURE(Store({7, "", "B", "B"}));
  // The ids are stored out of order, as 1, 7 and 3. The highest gives 8, while counting the
  // records or following the last one stored would give 4.
  ASSERT_NO_FATAL_FAILURE(Store({3, "", "C", "C"}));
  ASSERT_NO_FATAL_FAILURE(WithFilesOpen([] {
    engine::DEF.ClearBuffer();
    ASSERT_EQ(engine::DEF.Set(engine::DEFAULTKEY), 0);
    ASSERT_EQ(engine::DEF.Next(), 0);
    // The odd timer value exists only in DEF's buffer. If NextSpoolerId read through DEF, the
    // record it fetched would overwrite it.
    engine::DEF.Record().TIMER = 4242;  // an unsaved edit
    EXPECT_EQ(setup::NextSpoolerId(), 8);
    EXPECT_EQ(engine::DEF.Record().TIMER, 4242) << "DEF's buffer is untouched";
    EXPECT_EQ(engine::DEF.Record().RECORDID, 1);
    // Key order is 1, 3, 7, so reaching 3 from record 1 shows that the search for the highest id
    // did not move DEF.
    ASSERT_EQ(engine::DEF.Next(), 0) << "DEF's position is untouched";
    EXPECT_EQ(engine::DEF.Record().RECORDID, 3);
    EXPECT_FALSE(engine::DEFA.IsOpen()) << "DEFA is closed again";

    ASSERT_EQ(engine::DEFA.Open(), 0);
    EXPECT_EQ(setup::NextSpoolerId(), 8);
    EXPECT_TRUE(engine::DEFA.IsOpen()) << "a DEFA open before stays open";
    engine::DEFA.Close();
  }));
}

TEST_F(NewDefinitionTest, AddDefaultSpoolerStoresTheDefaultsAndReplacesOldSettings) {
  ASSERT_NO_FATAL_FAILURE(WithFilesOpen([] {
    // Settings left over under id 4, with paper, margins and colours of their own.
    engine::SET.ClearBuffer();
    engine::SetRecord& old = engine::SET.Record();
    old.RECORDIDLINK = 4;
    old.PAPERTYPE = 9;
    old.TOPMARGIN = 250;
    old.COLOR = 2;
    old.NORMALFONTCOLOR = 0xFF;
    old.COPIES = 9;
    old.NORMALFONT = "Old Face";
    ASSERT_EQ(engine::SET.Add(), 0);

    engine::DEF.ClearBuffer();
    // Empties the buffer of the old values, so that those found later must have been read back
    // from the stored record with id 4.
    engine::SET.ClearBuffer();
    // The caller supplies only the id. The folder, the timer and the extension 004, made from that
    // id, are filled in by AddDefaultSpooler.
    engine::DEF.Record().RECORDID = 4;
    ASSERT_EQ(setup::AddDefaultSpooler(), 0);
  }));
  const auto stored = Definitions();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].SPOOLERPATH.Str(), "C:\\QVSPOOL");
  EXPECT_EQ(stored[0].FILEEXTENSION.Str(), "004");
  EXPECT_EQ(stored[0].TIMER, 150);
  EXPECT_EQ(stored[0].USEDEFAULT, 0);
  EXPECT_EQ(SettingsCount(), 1) << "the old record is replaced, not joined";
  const engine::SetRecord s = Settings(4).value();
  // Paper, margin and colours are carried over from the old record, because the defaults do not
  // cover them. Fields with a default are overwritten: copies goes from 9 to 1 and the old font
  // name is replaced.
  EXPECT_EQ(s.PAPERTYPE, 9);
  EXPECT_EQ(s.TOPMARGIN, 250);
  EXPECT_EQ(s.COLOR, 2);
  EXPECT_EQ(s.NORMALFONTCOLOR, 0xFF);
  EXPECT_EQ(s.COPIES, 1);
  EXPECT_EQ(s.ORIENTATION, 0);
  EXPECT_EQ(s.PRINTQUALITY, 1);
  EXPECT_EQ(s.DUPLEX, 0);
  EXPECT_EQ(s.PERCENT, 100);
  EXPECT_EQ(s.NORMALFONT.Str(), "DKM Base");
  EXPECT_EQ(s.NORMALFONTSIZE.Value(), Decimal(12));
  EXPECT_EQ(s.NORMALFONTSTYLE, 400);
  EXPECT_EQ(s.SMALLFONT.Str(), "DKM Double Height");
  EXPECT_EQ(s.SMALLFONTSIZE.Value(), Decimal::Parse("7.5"));
  EXPECT_EQ(s.SMALLFONTSTYLE, 400);
  EXPECT_EQ(s.SMALLVPOSITION.Value(), Decimal(30));
  // 0.7 has no exact binary form, so the expected value is parsed from text as a decimal.
  EXPECT_EQ(s.SMALLVFACTOR.Value(), Decimal::Parse("0.7"));
  EXPECT_EQ(s.SMALLCPI.Value(), Decimal(17));
  EXPECT_EQ(s.EXPANDEDFONT.Str(), "DKM Half Height");
  EXPECT_EQ(s.EXPANDEDFONTSIZE.Value(), Decimal(24));
  EXPECT_EQ(s.EXPANDEDFONTSTYLE, 400);
  EXPECT_EQ(s.EXPANDEDVPOSITION.Value(), Decimal(-133));
  EXPECT_EQ(s.EXPANDEDVFACTOR.Value(), Decimal::Parse("1.75"));
  EXPECT_EQ(s.EXPANDEDCPI.Value(), Decimal(5));
}

TEST_F(NewDefinitionTest, ADuplicateFolderAndExtensionStoresNothing) {
  // The default for id 2 would be C:\QVSPOOL with extension 002. The stored folder differs only in
  // case, so the refusal also shows that the key ignores case.
  ASSERT_NO_FATAL_FAILURE(Store({1, "", "c:\\qvspool", "002"}));
  ASSERT_NO_FATAL_FAILURE(WithFilesOpen([] {
    engine::DEF.ClearBuffer();
    engine::SET.ClearBuffer();
    engine::DEF.Record().RECORDID = 2;
    EXPECT_EQ(setup::AddDefaultSpooler(), platform::files::kDuplicateKey);
  }));
  EXPECT_EQ(Definitions().size(), 1u);
  // The refused definition must not leave print settings behind under its id.
  EXPECT_FALSE(Settings(2).has_value());
}

}  // namespace
}  // namespace setup_test
