// The print dialog's lists from what a queue offers: media names and paper numbers, the custom
// size for a paper without a number, the value each list opens at, and what the printing
// layer sends back for every value offered.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/printing/CupsOptions.h"
#include "platform/printing/PrintDialogChoices.h"

namespace platform::printing {
namespace {

// The label is built from the parts of the keyword: the iso and na prefixes are dropped while jis
// is kept, hyphens become blanks, and the size follows in the keyword's own unit. A name without a
// size in it, such as "oddly_named", comes back unchanged.
TEST(PrintDialogChoices, MediaLabels) {
  const struct {
    const char* keyword;
    const char* label;
  } cases[] = {
      {"iso_a4_210x297mm", "A4 (210 x 297 mm)"},
      {"na_letter_8.5x11in", "Letter (8.5 x 11 in)"},
      {"na_govt-letter_8x10in", "Govt Letter (8 x 10 in)"},
      {"jis_b5_182x257mm", "JIS B5 (182 x 257 mm)"},
      {"iso_a4-extra_235.5x322.3mm", "A4 Extra (235.5 x 322.3 mm)"},
      {"custom_16x20in_16x20in", "Custom (16 x 20 in)"},
      {"Letter", "Letter"},
      {"oddly_named", "oddly_named"},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaLabel(c.keyword), c.label) << c.keyword;
}

// A queue that offers more than the dialog can store: a paper with no size, the colour mode "auto"
// and the source "by-pass-tray". The tests below expect these to be left out, so positions in the
// dialog's lists can differ from positions here.
PrinterCapabilities Offers() {
  PrinterCapabilities offered;
  offered.found = true;
  offered.deviceName = "Office";
  offered.media = {{"iso_a4_210x297mm", 21000, 29700},
                   {"na_letter_8.5x11in", 21590, 27940},
                   {"custom_16x20in_16x20in", 40640, 50800},
                   {"odd_unsized", 0, 0}};
  offered.defaultMedia = "iso_a4_210x297mm";
  offered.sides = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
  // Differs from one-sided so that the tests can tell the two apart: with nothing shown, the sides
  // list opens at one-sided and not at this default.
  offered.defaultSides = "two-sided-long-edge";
  offered.colorModes = {"auto", "monochrome", "color"};
  offered.defaultColorMode = "color";
  offered.resolutions = {{300, 300}, {600, 600}, {600, 1200}};
  offered.defaultResolution = {300, 300};
  offered.sources = {"auto", "top", "manual", "by-pass-tray"};
  offered.defaultSource = "auto";
  offered.maxCopies = 99;
  return offered;
}

std::vector<std::string> Labels(const ChoiceList& list) {
  std::vector<std::string> labels;
  for (const DialogChoice& choice : list.items) labels.push_back(choice.label);
  return labels;
}

TEST(PrintDialogChoices, ListsWhatTheQueueOffersInStoredNumbers) {
  const PrintDialogChoices choices = ChoicesFor(Offers(), {});
  EXPECT_EQ(Labels(choices.paper),
            (std::vector<std::string>{"A4 (210 x 297 mm)", "Letter (8.5 x 11 in)", "Custom (16 x 20 in)"}))
      << "a paper with neither a number nor a size cannot be stored";
  // The checks below index up to 2, so the test has to stop here if the list is shorter.
  ASSERT_EQ(choices.paper.items.size(), 3u);
  EXPECT_EQ(choices.paper.items[1].value, 1);
  // Choices hold tenths of a millimetre while the offered media hold hundredths, so 21590 becomes
  // 2159.
  EXPECT_EQ(choices.paper.items[1].width, 2159);
  EXPECT_EQ(choices.paper.items[1].height, 2794);
  // This paper has no number of its own, so it is stored as the custom number together with its
  // size; the size is what identifies it later.
  EXPECT_EQ(choices.paper.items[2].value, kCustomPaperNumber);
  EXPECT_EQ(choices.paper.items[2].width, 4064);
  EXPECT_EQ(choices.paper.items[2].height, 5080);

  EXPECT_EQ(Labels(choices.sides),
            (std::vector<std::string>{"One-sided", "Two-sided, long edge", "Two-sided, short edge"}));
  EXPECT_EQ(Labels(choices.color), (std::vector<std::string>{"Monochrome", "Colour"}))
      << "only the modes the settings can store";
  EXPECT_EQ(Labels(choices.resolution), (std::vector<std::string>{"300 dpi", "600 dpi", "600 x 1200 dpi"}));
  EXPECT_EQ(Labels(choices.source), (std::vector<std::string>{"Auto", "Top", "Manual"}));
  EXPECT_EQ(choices.maxCopies, 99);
}

TEST(PrintDialogChoices, EachListOpensAtTheShownValueWhereOfferedElseAtTheDefault) {
  const struct {
    const char* what;
    // The values in a row are paper number, width, height, sides, horizontal and vertical
    // resolution, colour and bin. In "all offered", paper 1 is Letter at position 1, and 600 with
    // 1200 is the third resolution, at position 2.
    ShownValues shown;
    // Positions in the filtered lists, not stored values. Colour 1 is monochrome at position 0,
    // because "auto" is not in the list.
    int paper, sides, resolution, color, source;
  } cases[] = {
      {"nothing shown: the defaults, and one-sided for the sides", {}, 0, 0, 0, 1, 0},
      {"all offered", {1, 0, 0, 3, 600, 1200, 1, 4}, 1, 2, 2, 0, 2},
      {"the custom size found by its size, either way round", {256, 5080, 4064, 1, 600, 0, 2, 1}, 2, 0, 1, 1, 1},
      {"a custom size not offered", {256, 1000, 1000, 1, 0, 0, 0, 0}, 0, 0, 0, 1, 0},
      {"values not offered", {70, 0, 0, 7, 1200, 0, 5, 11}, 0, 0, 0, 1, 0},
  };
  // In the custom row, 5080 x 4064 matches the offered 4064 x 5080 turned round, and a resolution
  // of 600 with 0 finds 600 dpi. In the last row, 1200 is not offered, so the list opens at the
  // default, 300 dpi, at position 0.
  for (const auto& c : cases) {
    const PrintDialogChoices choices = ChoicesFor(Offers(), c.shown);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choices.paper.current, c.paper) << c.what;
    EXPECT_EQ(choices.sides.current, c.sides) << c.what;
    EXPECT_EQ(choices.resolution.current, c.resolution) << c.what;
    EXPECT_EQ(choices.color.current, c.color) << c.what;
    EXPECT_EQ(choices.source.current, c.source) << c.what;
  }
  // Sides fall back to the default only where one-sided is not offered.
  PrinterCapabilities twoSidedOnly = Offers();
  // One-sided is gone and the default, long edge, comes second. Expecting 1 therefore tells
  // falling back to the default from simply taking the first entry.
  twoSidedOnly.sides = {"two-sided-short-edge", "two-sided-long-edge"};
  EXPECT_EQ(ChoicesFor(twoSidedOnly, {}).sides.current, 1);
}

TEST(PrintDialogChoices, AQueueThatCannotBeAskedOffersNothing) {
  PrinterCapabilities offered = Offers();
  // The lists in offered stay filled, so this shows that found alone decides whether anything is
  // offered.
  offered.found = false;
  const PrintDialogChoices choices = ChoicesFor(offered, {});
  for (const ChoiceList* list : {&choices.paper, &choices.sides, &choices.resolution, &choices.color, &choices.source}) {
    EXPECT_TRUE(list->items.empty());
    // Current() gives a null pointer for an empty list, so a caller has to check it before use.
    EXPECT_EQ(list->Current(), nullptr);
  }
}

// What the job later sends for a value is the keyword the dialog offered it for.
TEST(PrintDialogChoices, EveryValueOfferedGoesBackAsItsKeyword) {
  const PrintDialogChoices choices = ChoicesFor(Offers(), {});
  // Sends the settings through CupsOptionsFor and picks out one option by name. A missing option
  // comes back as "(none)", which matches no expected keyword and so fails with a readable
  // message.
  const auto sent = [](const PrinterSettings& settings, const std::string& name) {
    const std::vector<CupsOption> options = CupsOptionsFor(settings);
    const auto found = std::find_if(options.begin(), options.end(), [&](const CupsOption& o) { return o.name == name; });
    return found != options.end() ? found->value : std::string("(none)");
  };
  // The dialog's duplex 1, 2, 3 is stored as 0, 2, 3 (the setup's duplex numbering).
  const std::string sides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
  for (std::size_t i = 0; i < choices.sides.items.size(); ++i) {
    const int dialog = choices.sides.items[i].value;
    // Dialog value 1 means one-sided, but a duplex setting of 1 prints two-sided on the long edge,
    // so it has to be translated first; 2 and 3 mean the same in both.
    EXPECT_EQ(sent({.duplex = dialog == 1 ? kDuplexOneSided : dialog}, "sides"), sides[i]);
  }
  EXPECT_EQ(sent({.color = choices.color.items[0].value}, "print-color-mode"), "monochrome");
  EXPECT_EQ(sent({.color = choices.color.items[1].value}, "print-color-mode"), "color");
  const std::string resolutions[] = {"300dpi", "600dpi", "600x1200dpi"};
  for (std::size_t i = 0; i < choices.resolution.items.size(); ++i) {
    // For a resolution, value holds the horizontal figure and height the vertical one: 600 and
    // 1200 go back as 600x1200dpi.
    const DialogChoice& r = choices.resolution.items[i];
    EXPECT_EQ(sent({.resolution = r.value, .yResolution = r.height}, "printer-resolution"), resolutions[i]);
  }
  const std::string sources[] = {"auto", "top", "manual"};
  for (std::size_t i = 0; i < choices.source.items.size(); ++i) {
    EXPECT_EQ(sent({.paperBin = choices.source.items[i].value}, "media-source"), sources[i]);
  }
}

}  // namespace
}  // namespace platform::printing
