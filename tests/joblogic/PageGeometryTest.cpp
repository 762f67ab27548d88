// The page of a job from a real paper table, and the report layout that fits it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/job/GetPaperSize.h"
#include "engine/job/PageMetrics.h"
#include "engine/job/ReportLayout.h"
#include "platform/files/FileErrors.h"
#include "support/TempFolder.h"

namespace {

using engine::PageMetrics;
using engine::SetRecord;
using testing_support::TempFolder;

// Checks the way from a paper type to a finished report layout. The fixture writes a small paper
// table to a temporary folder and points the shared state at it; GetPaperSize looks a type up
// there, ComputePageSize turns the size into mils, and LayOutReport moves and sizes the controls
// to fit. Paper sizes are in tenths of a millimetre, page and layout values in mils. Because the
// table is shared state, it has to be reset around every test, and filled and closed before a
// lookup. The tests at the end pass page metrics directly and need no table.
struct PaperRow {
  int type;
  int width, height;
};

// A paper table in a temporary folder, named in the shared state as the program's own.
class PaperTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, as it would otherwise undo the file name set in the next line.
    engine::ResetSharedStateForTesting();
    engine::Shared().PapFileName = folder_ / "spr-pap.tps";
  }
  // Runs before folder_ is destroyed, so the shared state is reset while the temporary folder
  // still exists.
  void TearDown() override { engine::ResetSharedStateForTesting(); }

  // Returns void because the ASSERT macros leave the function with a plain return.
  void Fill(const std::vector<PaperRow>& rows) {
    ASSERT_EQ(engine::PAP.Create(), 0) << platform::files::ErrorText();
    ASSERT_EQ(engine::PAP.Open(), 0) << platform::files::ErrorText();
    for (const PaperRow& row : rows) {
      engine::PapRecord& record = engine::PAP.Record();
      record.PAPERTYPE = row.type;
      record.PAPERNAME = "paper " + std::to_string(row.type);
      record.WIDTH = row.width;
      record.HEIGHT = row.height;
      ASSERT_EQ(engine::PAP.Add(), 0) << platform::files::ErrorText();
    }
    // The lookups have to open the table themselves, and the tests check afterwards that it is
    // closed again.
    engine::PAP.Close();
  }

  // Letter, Legal and A4 in tenths of a millimetre. The row of type 256 has no size of its own; it
  // only has to exist for the size in the settings to be used.
  void FillStandard(bool withCustomRow) {
    std::vector<PaperRow> rows = {{1, 2159, 2794}, {5, 2159, 3556}, {9, 2100, 2970}};
    if (withCustomRow) rows.push_back({256, 0, 0});
    // A fatal failure inside Fill ends only Fill, so it has to be passed on here and again in the
    // tests.
    ASSERT_NO_FATAL_FAILURE(Fill(rows));
  }

  TempFolder folder_;
};

TEST_F(PaperTable, GetPaperSizeFindsARowAndLeavesTheSizeAloneOtherwise) {
  ASSERT_NO_FATAL_FAILURE(FillStandard(false));
  // The value -1 is not a size in the table, so it shows whether the lookup wrote to the
  // variables.
  std::int32_t width = -1, height = -1;
  EXPECT_EQ(engine::GetPaperSize(1, width, height), 1);
  EXPECT_EQ(width, 2159);
  EXPECT_EQ(height, 2794);

  width = -1;
  height = -1;
  EXPECT_EQ(engine::GetPaperSize(77, width, height), 0);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
  EXPECT_FALSE(engine::PAP.IsOpen()) << "the paper table must be closed again";
}

// SetUp only names the file and nothing creates it here, so the open must fail quietly and leave
// the size alone.
TEST_F(PaperTable, WithoutAPaperTableNothingIsFound) {
  std::int32_t width = -1, height = -1;
  EXPECT_EQ(engine::GetPaperSize(9, width, height), 0);
  EXPECT_EQ(width, -1);
  EXPECT_FALSE(engine::PAP.IsOpen());
  EXPECT_EQ(engine::ComputePageSize(SetRecord{}).PAPERWIDTH, 8267) << "a missing table gives A4";
}

struct PageCase {
  std::string name;
  bool customRow;
  int paperType;
  int orientation;
  int customWidth, customHeight;
  // D is how much lower the page is than A4, negative for a higher one. It is converted from the
  // difference in tenths: for Legal 2970 - 3556 = -586 gives -2307, while subtracting the
  // converted heights, 11692 - 14000, would give -2308.
  int W, H, D;
  int footerBandY, detailAreaHeight, bodyImageHeight;  // with no margins
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// PaperTable already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PageCases : public PaperTable, public ::testing::WithParamInterface<PageCase> {};

// Follows one paper through both steps. The footer band stands at 11208 - D and the body image is
// 6500 - D high, so Legal with D = -2307 gives 13515 and 8807, and landscape A4 with D = 3425
// gives 7783 and 3075.
TEST_P(PageCases, SizeThePageAndTheReport) {
  const PageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(FillStandard(c.customRow));
  SetRecord set;
  set.PAPERTYPE = c.paperType;
  set.ORIENTATION = static_cast<std::uint8_t>(c.orientation);
  set.PAPERWIDTH = c.customWidth;
  set.PAPERHEIGHT = c.customHeight;

  const PageMetrics ldm = engine::ComputePageSize(set);
  EXPECT_EQ(ldm.PAPERWIDTH, c.W) << "got W " << ldm.PAPERWIDTH << ", expected " << c.W;
  EXPECT_EQ(ldm.PAPERHEIGHT, c.H) << "got H " << ldm.PAPERHEIGHT << ", expected " << c.H;
  EXPECT_EQ(ldm.HEIGHTDIFFERENCE, c.D) << "got D " << ldm.HEIGHTDIFFERENCE << ", expected "
                                       << c.D;

  const engine::ReportLayout layout = engine::LayOutReport(ldm, set, engine::DefRecord{});
  EXPECT_EQ(layout.landscape, c.orientation == 1);
  EXPECT_EQ(layout.Control(engine::kPageForm)->width, c.W);
  EXPECT_EQ(layout.Control(engine::kPageForm)->height, c.H);
  EXPECT_EQ(layout.Control(engine::kFooterBand)->y, c.footerBandY);
  EXPECT_EQ(layout.Control(engine::kReportItself)->height, c.detailAreaHeight);
  EXPECT_EQ(layout.Control(engine::kBodyImage)->height, c.bodyImageHeight);
  // The footer images move by the same D as the footer band, so they keep their distance from the
  // page's lower edge.
  EXPECT_EQ(layout.Control(engine::kFooterImage)->y, 9750 - c.D);
  EXPECT_EQ(layout.Control(engine::kLastFooterImage)->y, 7865 - c.D);
}

// Landscape swaps width and height before D is taken. A type that has no row falls back to A4,
// even type 256 with a custom size in the settings.
INSTANTIATE_TEST_SUITE_P(
    Papers, PageCases,
    ::testing::Values(
        PageCase{"A4", false, 9, 0, 0, 0, 8267, 11692, 0, 11208, 11208, 6500},
        PageCase{"A4Landscape", false, 9, 1, 0, 0, 11692, 8267, 3425, 7783, 7783, 3075},
        PageCase{"Letter", false, 1, 0, 0, 0, 8500, 11000, 692, 10516, 10516, 5808},
        PageCase{"Legal", false, 5, 0, 0, 0, 8500, 14000, -2307, 13515, 13515, 8807},
        PageCase{"UnknownPaperIsA4", false, 77, 0, 0, 0, 8267, 11692, 0, 11208, 11208, 6500},
        PageCase{"CustomWithItsRow", true, 256, 0, 1500, 2000, 5905, 7874, 3818, 7390, 7390,
                 2682},
        PageCase{"CustomLandscape", true, 256, 1, 1500, 2000, 7874, 5905, 5787, 5421, 5421, 713},
        PageCase{"CustomWithoutItsRowIsA4", false, 256, 0, 1500, 2000, 8267, 11692, 0, 11208,
                 11208, 6500}),
    [](const auto& info) { return info.param.name; });

// The side margins narrow bands and images to 8267 - 500 - 300 = 7467. The top margin moves the
// detail area from 167 to 1167, and both vertical margins shorten it by 1200. The bottom margin
// lifts the footer band and both footer images by 200. The page form keeps the full paper size and
// the body image its height.
TEST(ReportLayout, MarginsMoveAndNarrowTheBandsButNotTheImages) {
  PageMetrics a4{8267, 11692, 0};
  SetRecord set;
  set.LEFTMARGIN = 500;
  set.RIGHTMARGIN = 300;
  set.TOPMARGIN = 1000;
  set.BOTTOMMARGIN = 200;
  const engine::ReportLayout layout = engine::LayOutReport(a4, set, engine::DefRecord{});

  struct Want {
    int control;
    // An empty value means that the layout must leave this property unset, not that it goes
    // unchecked: an empty optional equals only another empty one.
    std::optional<int> x, y, width, height;
  };
  const std::vector<Want> wants = {
      {engine::kReportItself, std::nullopt, 1167, std::nullopt, 11208 - 1200},
      {engine::kHeaderBand, 500, 1000, 7467, std::nullopt},
      {engine::kDetailBand, 500, std::nullopt, 7467, std::nullopt},
      {engine::kFooterBand, 500, 11008, 7467, std::nullopt},
      {engine::kPageForm, std::nullopt, std::nullopt, 8267, 11692},
      {engine::kHeaderImage, std::nullopt, std::nullopt, 7467, std::nullopt},
      {engine::kBodyImage, std::nullopt, std::nullopt, 7467, 6500},
      {engine::kFooterImage, std::nullopt, 9550, 7467, std::nullopt},
      {engine::kLastFooterImage, std::nullopt, 7665, 7467, std::nullopt},
  };
  for (const Want& want : wants) {
    SCOPED_TRACE("control " + std::to_string(want.control));
    const engine::ControlPlacement* got = layout.Control(want.control);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->x, want.x);
    EXPECT_EQ(got->y, want.y);
    EXPECT_EQ(got->width, want.width);
    EXPECT_EQ(got->height, want.height);
  }
  EXPECT_EQ(layout.Control(engine::kHeaderText), nullptr) << "the texts stay as designed";
  EXPECT_EQ(layout.Control(engine::kFooterText), nullptr);
  // The layout above gives the header image neither x nor y; these are the values its design
  // holds.
  EXPECT_EQ(engine::Design(engine::kHeaderImage).x, 167);
  EXPECT_EQ(engine::Design(engine::kHeaderImage).y, 115);
}

// The names are stored in the order header, body, footer, last footer. The definition sets no
// footer picture, so its place must stay blank and the last footer must not move up into it.
TEST(ReportLayout, PicturesComeFromTheDefinitionAndTheLastFooterIsHidden) {
  engine::DefRecord definition;
  definition.DOCUMENTHEADERIMAGE = "C:\\IMG\\HEAD.JPG";
  definition.DOCUMENTBODYIMAGE = "C:\\IMG\\BODY.BMP";
  definition.DOCUMENTLASTFOOTERIMAGE = "C:\\IMG\\LAST.JPG";
  const engine::ReportLayout layout =
      engine::LayOutReport(PageMetrics{8267, 11692, 0}, SetRecord{}, definition);
  EXPECT_EQ(layout.imageNames[0].Str(), "C:\\IMG\\HEAD.JPG");
  EXPECT_EQ(layout.imageNames[1].Str(), "C:\\IMG\\BODY.BMP");
  EXPECT_TRUE(layout.imageNames[2].IsBlank());
  EXPECT_EQ(layout.imageNames[3].Str(), "C:\\IMG\\LAST.JPG");
  EXPECT_EQ(layout.hiddenControl, engine::kLastFooterImage);
}

// The conversion is tenths × 1000 / 254: 2100 gives 8267.7, cut to 8267. Negative values are cut
// toward zero as well, so -1 gives -3.9 and then -3, not -4.
TEST(PageMetrics, ConversionCutsTowardZero) {
  struct Case {
    int tenths, mils;
  };
  for (const Case& c : {Case{2100, 8267}, Case{2970, 11692}, Case{-586, -2307}, Case{0, 0},
                        Case{254, 1000}, Case{-1, -3}}) {
    EXPECT_EQ(engine::TenthsOfMillimetreToMils(c.tenths), c.mils)
        << c.tenths << " tenths: got " << engine::TenthsOfMillimetreToMils(c.tenths)
        << ", expected " << c.mils;
  }
}

}  // namespace
