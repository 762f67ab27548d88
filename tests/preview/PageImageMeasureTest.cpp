// What an image control learns of a page-image file: its page size in the window's dialog units,
// read from the file's header; other pictures are left to the desktop's own measure.
#include <gtest/gtest.h>

#include "platform/reports/PageImageMeasure.h"
#include "platform/reports/PageImageRecorder.h"
#include "support/TempFolder.h"

namespace {

namespace reports = platform::reports;
namespace win = platform::windows;

class PageImageMeasureTest : public ::testing::Test {
 protected:
  // Writes a page with nothing drawn on it and returns its path. Width and height are in
  // thousandths of an inch, so 8500 by 11000 is a letter page.
  std::string WritePage(const std::string& name, int width, int height, bool landscape = false) {
    folder.Write(name, reports::PageImageRecorder(width, height, landscape).Finish().toStdString());
    return folder / name;
  }
  testing_support::TempFolder folder;
};

TEST_F(PageImageMeasureTest, APageMeasuresAsItsSizeOnTheScreenInDialogUnits) {
  struct Case {
    const char* what;
    int width, height;
    reports::DialogScale scale;
    int units[2];
  };
  // A dialog unit is a quarter of the scale's character width and an eighth of its height. Letter
  // at 96 dpi is 816 by 1056 pixels; with 8 by 16 characters a unit is 2 by 2 pixels, which gives
  // 408 by 528. At 120 dpi with 7 by 15 it is 1020 * 4 / 7 = 582.86, rounded to 583, and 1320 * 8
  // / 15 = 704.
  const Case cases[] = {
      {"letter at 96 dpi, units of 8 by 16 pixels", 8500, 11000, {96, 96, 8, 16}, {408, 528}},
      {"landscape letter", 11000, 8500, {96, 96, 8, 16}, {528, 408}},
      {"rounded to the nearest unit", 8500, 11000, {120, 120, 7, 15}, {583, 704}},
      {"an empty page", 0, 0, {96, 96, 8, 16}, {0, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string file = WritePage("p" + std::to_string(++n) + ".q4page", c.width, c.height);
    const win::ImageMeasure measure = reports::MeasurePageImages([&](const win::FontSpec&) { return c.scale; });
    const std::optional<win::ImageSize> size = measure(file, win::FontSpec{"MS Sans Serif", 10, 0});
    ASSERT_TRUE(size.has_value()) << c.what;
    EXPECT_EQ(size->width, c.units[0]) << c.what;
    EXPECT_EQ(size->height, c.units[1]) << c.what;
  }
}

TEST_F(PageImageMeasureTest, OnlyPageFilesAreMeasuredHereAndTheFontDecidesTheScale) {
  const std::string page = WritePage("PAGE1.Q4PAGE", 8500, 11000);
  folder.Write("broken.q4page", "Q4PG but nothing after it");
  folder.Write("picture.png", "not looked at here");
  // Both lists record calls: asked the files passed on to the other measure, fonts the fonts a
  // scale was requested for.
  std::vector<std::string> asked;
  std::vector<win::FontSpec> fonts;
  const win::ImageMeasure measure = reports::MeasurePageImages(
      [&](const win::FontSpec& font) {
        fonts.push_back(font);
        // Makes the character size follow the font: size 8 gives 8 by 16 and 408 units for the
        // page's 816 pixels, size 16 gives 16 by 32 and 204.
        return reports::DialogScale{96, 96, font.size, 2 * font.size};
      },
      [&](const std::string& file, const win::FontSpec&) -> std::optional<win::ImageSize> {
        asked.push_back(file);
        return win::ImageSize{32, 32};
      });

  const auto small = measure(page, win::FontSpec{"MS Sans Serif", 8, 0});
  ASSERT_TRUE(small.has_value()) << "a suffix in upper case names a page too";
  EXPECT_EQ(small->width, 408);
  const auto large = measure(page, win::FontSpec{"MS Sans Serif", 16, 0});
  ASSERT_TRUE(large.has_value());
  EXPECT_EQ(large->width, 204) << "larger dialog units, fewer of them";
  // One scale request for each page measured. The count is taken here, before the damaged and
  // missing files are tried.
  EXPECT_EQ(fonts.size(), 2u);

  // The suffix alone decides that this is a page file. When its content cannot be read the result
  // is empty; it does not fall back to the 32 by 32 of the other measure.
  EXPECT_FALSE(measure(folder / "broken.q4page", {}).has_value()) << "a damaged page has no size";
  EXPECT_FALSE(measure(folder / "missing.q4page", {}).has_value()) << "a missing page has no size";
  const auto other = measure(folder / "picture.png", {});
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->width, 32);
  EXPECT_EQ(asked, std::vector<std::string>{folder / "picture.png"}) << "page files never reach the other measure";

  // Without a second measure, a file that is not a page has no size.
  const win::ImageMeasure pagesOnly = reports::MeasurePageImages([](const win::FontSpec&) { return reports::DialogScale{}; });
  EXPECT_FALSE(pagesOnly(folder / "picture.png", {}).has_value());
}

}  // namespace
