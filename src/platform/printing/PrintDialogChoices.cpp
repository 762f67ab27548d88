// Queue offers -> the print dialog's lists, in the numbering the print settings store.
#include "platform/printing/PrintDialogChoices.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "platform/printing/PaperNumbers.h"
#include "platform/printing/PrinterSettings.h"

namespace platform::printing {
namespace {

// Turns the keywords and sizes a queue reports into the print dialog's five lists. ChoicesFor runs
// one builder per list; each walks the offers in the queue's order, drops what it cannot express
// as a stored value, and lets Preselect point `current` at the shown value, else the queue's
// default, else the first item. MediaLabel and its helpers write the paper labels. No state is
// kept between calls.
constexpr int kDialogOneSided = 1;
// This numbering differs from PrinterSettings, where 0 is one-sided and 1 is the ticked Duplex
// box. Here 0 stays free, so DialogDuplexOf can return it for an unknown keyword.
constexpr int kDialogLongEdge = 2;
constexpr int kDialogShortEdge = 3;

std::string Capitalized(std::string_view word) {
  std::string text(word);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 may have.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string Upper(std::string_view word) {
  std::string text(word);
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The name part of a PWG media name, hyphens as blanks: ISO and JIS sizes in capitals
// ("A4 Extra", "JIS B5"), the others capitalized ("Govt Letter", "Number 10").
std::string NameOf(std::string_view sizeClass, std::string_view name) {
  std::string text = sizeClass == "jis" ? "JIS " : "";
  bool first = true;
  while (!name.empty()) {
    const auto hyphen = name.find('-');
    const std::string_view word = name.substr(0, hyphen);
    if (!first) text += ' ';
    // For iso and jis the first word alone goes to capitals: "a4-extra" is cut into "a4", shown as
    // "A4", and "extra", shown as "Extra".
    text += first && (sizeClass == "iso" || sizeClass == "jis") ? Upper(word) : Capitalized(word);
    first = false;
    // The last word must leave the loop here: npos + 1 wraps to 0, so remove_prefix would take
    // nothing away and the loop would not end.
    if (hyphen == std::string_view::npos) break;
    name.remove_prefix(hyphen + 1);
  }
  return text;
}

// "210x297mm" -> "210 x 297 mm"; empty when it is no size.
std::string SizeText(std::string_view size) {
  const auto by = size.find('x');
  // At least one character and the two-letter unit must follow the x: "1x1mm" has its x at 1 and
  // five characters, which just passes.
  if (by == std::string_view::npos || size.size() < by + 4) return {};
  const std::string_view unit = size.substr(size.size() - 2);
  if (unit != "mm" && unit != "in") return {};
  // For "210x297mm" the x is at 3 and the length is 9, so the second number starts at 4 and takes
  // 9 - 3 - 3 = 3 characters.
  return std::string(size.substr(0, by)) + " x " +
         std::string(size.substr(by + 1, size.size() - by - 3)) + " " + std::string(unit);
}

// Halves round away from zero: 12345 hundredths become 1235 tenths.
int TenthsOfMillimetre(int hundredths) { return static_cast<int>(std::lround(hundredths / 10.0)); }

// Sizes match within 10 tenths, one millimetre, on both sides and in either orientation: 2100 x
// 2970 matches 2965 x 2105.
bool SameSize(const DialogChoice& paper, int width, int height) {
  const auto near = [](int a, int b) { return std::abs(a - b) <= 10; };
  return (near(paper.width, width) && near(paper.height, height)) ||
         (near(paper.width, height) && near(paper.height, width));
}

// Sets `list.current` to the first item `matches`, else to the first `isDefault`, else to 0.
template <class Matches, class IsDefault>
void Preselect(ChoiceList& list, Matches matches, IsDefault isDefault) {
  // An empty list keeps `current` at -1, for which Current() returns null.
  if (list.items.empty()) return;
  // The tests are the outer loop, so a match for the shown value anywhere in the list wins over a
  // default that stands earlier. std::function gives the two different lambda types one common
  // type to loop over.
  for (const auto& test : {std::function<bool(const DialogChoice&)>(matches),
                           std::function<bool(const DialogChoice&)>(isDefault)}) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      if (test(list.items[i])) {
        list.current = static_cast<int>(i);
        return;
      }
    }
  }
  list.current = 0;
}

ChoiceList PaperChoices(const PrinterCapabilities& offered, const ShownValues& shown) {
  ChoiceList list;
  std::string defaultLabel;
  for (const MediaSize& media : offered.media) {
    DialogChoice paper{MediaLabel(media.keyword), PaperNumberFromMedia(media.keyword),
                       TenthsOfMillimetre(media.width), TenthsOfMillimetre(media.length)};
    // A medium without a paper number is offered as custom, to be told apart by its size.
    if (paper.value == 0) paper.value = kCustomPaperNumber;
    // A custom paper without a size could not be found again or stored usefully, so it is left
    // out; a numbered paper stays even when its size is unknown.
    if (paper.value == kCustomPaperNumber && (paper.width <= 0 || paper.height <= 0)) continue;
    // DialogChoice has no keyword, so the default is remembered by its label. The label is copied
    // before `paper` is moved into the list.
    if (media.keyword == offered.defaultMedia) defaultLabel = paper.label;
    list.items.push_back(std::move(paper));
  }
  Preselect(
      list,
      [&](const DialogChoice& paper) {
        if (shown.paper == 0 || paper.value != shown.paper) return false;
        // All custom papers share the number 256, so their size decides which one was shown. A
        // shown paper of 0 matches nothing and leaves the choice to the default.
        return shown.paper != kCustomPaperNumber || SameSize(paper, shown.paperWidth, shown.paperHeight);
      },
      [&](const DialogChoice& paper) { return paper.label == defaultLabel; });
  return list;
}

int DialogDuplexOf(std::string_view sides) {
  if (sides == "one-sided") return kDialogOneSided;
  if (sides == "two-sided-long-edge") return kDialogLongEdge;
  if (sides == "two-sided-short-edge") return kDialogShortEdge;
  return 0;
}

ChoiceList SidesChoices(const PrinterCapabilities& offered, const ShownValues& shown) {
  ChoiceList list;
  for (const std::string& sides : offered.sides) {
    switch (DialogDuplexOf(sides)) {
      case kDialogOneSided: list.items.push_back({"One-sided", kDialogOneSided}); break;
      case kDialogLongEdge: list.items.push_back({"Two-sided, long edge", kDialogLongEdge}); break;
      case kDialogShortEdge: list.items.push_back({"Two-sided, short edge", kDialogShortEdge}); break;
      default: break;
    }
  }
  // Any shown value but 2 or 3 counts as one-sided, including the 0 that the print settings use
  // for it.
  const int wanted = shown.duplex == kDialogLongEdge || shown.duplex == kDialogShortEdge ? shown.duplex
                                                                                          : kDialogOneSided;
  // An unknown default gives 0, which no item carries, so Preselect then falls back to the first
  // item.
  const int byDefault = DialogDuplexOf(offered.defaultSides);
  Preselect(
      list, [&](const DialogChoice& c) { return c.value == wanted; },
      [&](const DialogChoice& c) { return c.value == byDefault; });
  return list;
}

ChoiceList ResolutionChoices(const PrinterCapabilities& offered, const ShownValues& shown) {
  ChoiceList list;
  for (const DotsPerInch& dpi : offered.resolutions) {
    if (dpi.x <= 0) continue;
    // A missing vertical resolution is filled in from the horizontal one: 600 x 0 is listed as
    // "600 dpi" with height 600, while 1200 x 600 becomes "1200 x 600 dpi".
    const int y = dpi.y > 0 ? dpi.y : dpi.x;
    const std::string label =
        y == dpi.x ? std::to_string(dpi.x) + " dpi" : std::to_string(dpi.x) + " x " + std::to_string(y) + " dpi";
    list.items.push_back({label, dpi.x, 0, y});
  }
  // A vertical resolution of 0 means the same as the horizontal one.
  const auto same = [](const DialogChoice& c, int x, int y) { return c.value == x && c.height == (y > 0 ? y : x); };
  // Items have a positive horizontal resolution, so a shown 0 or a negative quality code matches
  // none of them and the queue's default is taken.
  Preselect(
      list, [&](const DialogChoice& c) { return same(c, shown.resolution, shown.yResolution); },
      [&](const DialogChoice& c) { return same(c, offered.defaultResolution.x, offered.defaultResolution.y); });
  return list;
}

int ColorOf(std::string_view mode) {
  if (mode == "monochrome") return kColorMonochrome;
  if (mode == "color") return kColorColor;
  return 0;
}

ChoiceList ColorChoices(const PrinterCapabilities& offered, const ShownValues& shown) {
  ChoiceList list;
  for (const std::string& mode : offered.colorModes) {
    const int color = ColorOf(mode);
    // Modes that ColorOf does not know are dropped; 0 is not a colour the settings define.
    if (color != 0) list.items.push_back({color == kColorColor ? "Colour" : "Monochrome", color});
  }
  const int byDefault = ColorOf(offered.defaultColorMode);
  Preselect(
      list, [&](const DialogChoice& c) { return c.value == shown.color; },
      [&](const DialogChoice& c) { return c.value == byDefault; });
  return list;
}

// The bin that CupsOptionsFor sends as this media-source keyword; 0 for none.
int BinOf(std::string_view source) {
  if (source == "top") return kBinUpper;
  if (source == "bottom") return kBinLower;
  if (source == "middle") return kBinMiddle;
  if (source == "manual") return kBinManual;
  if (source == "envelope") return kBinEnvelope;
  if (source == "auto") return kBinAuto;
  if (source == "large-capacity") return kBinLargeCapacity;
  if (source == "main") return kBinCassette;
  // SourceChoices drops keywords that end here. In the settings, bin 0 means the printer's own
  // choice, so it cannot stand for a particular source.
  return 0;
}

// Capitalizes the first word alone, unlike NameOf: "large-capacity" becomes "Large capacity".
std::string SourceLabel(std::string_view source) {
  std::string label = Capitalized(source);
  for (char& ch : label) {
    if (ch == '-') ch = ' ';
  }
  return label;
}

ChoiceList SourceChoices(const PrinterCapabilities& offered, const ShownValues& shown) {
  ChoiceList list;
  for (const std::string& source : offered.sources) {
    if (const int bin = BinOf(source); bin != 0) list.items.push_back({SourceLabel(source), bin});
  }
  const int byDefault = BinOf(offered.defaultSource);
  Preselect(
      list, [&](const DialogChoice& c) { return c.value == shown.paperBin; },
      [&](const DialogChoice& c) { return c.value == byDefault; });
  return list;
}

}  // namespace

// The pointer leads into `items`, so it holds only until that vector is changed or destroyed.
const DialogChoice* ChoiceList::Current() const {
  if (current < 0 || current >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(current)];
}

std::string MediaLabel(const std::string& keyword) {
  const auto classEnd = keyword.find('_');
  const auto sizeStart = keyword.rfind('_');
  // With no underscore, or just one, there are no separate class, name and size parts, so the
  // keyword itself is the label.
  if (classEnd == std::string::npos || sizeStart == classEnd) return keyword;
  const std::string_view whole(keyword);
  const std::string size = SizeText(whole.substr(sizeStart + 1));
  if (size.empty()) return keyword;
  const std::string_view sizeClass = whole.substr(0, classEnd);
  // In "na_letter_8.5x11in" the underscores are at 2 and 9, so the name is the 6 characters from
  // 3, "letter", and the label is "Letter (8.5 x 11 in)". For the custom class the name part is
  // ignored, as the size already tells it.
  const std::string name =
      sizeClass == "custom" ? "Custom" : NameOf(sizeClass, whole.substr(classEnd + 1, sizeStart - classEnd - 1));
  return name + " (" + size + ")";
}

PrintDialogChoices ChoicesFor(const PrinterCapabilities& offered, const ShownValues& shown) {
  PrintDialogChoices choices;
  // A queue that was not found leaves each list empty with `current` at -1, and maxCopies at 0.
  if (!offered.found) return choices;
  choices.paper = PaperChoices(offered, shown);
  choices.sides = SidesChoices(offered, shown);
  choices.resolution = ResolutionChoices(offered, shown);
  choices.color = ColorChoices(offered, shown);
  choices.source = SourceChoices(offered, shown);
  choices.maxCopies = offered.maxCopies;
  return choices;
}

}  // namespace platform::printing
