// Report definitions as data: the report itself (its detail area, default font and design text)
// and its controls by number: the page form, the page header, detail and page footer bands, and
// the strings and images inside them. Positions and sizes are in thousandths of an inch; bands
// and the form are placed on the page, the controls inside them relative to their band.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::reports {

enum class ControlKind { kForm, kPageHeader, kDetail, kPageFooter, kString, kImage };

inline bool IsBand(ControlKind kind) {
  return kind == ControlKind::kForm || kind == ControlKind::kPageHeader || kind == ControlKind::kDetail ||
         kind == ControlKind::kPageFooter;
}

// "form", "header", "detail", "footer", "string", "image"; false for any other word.
bool ControlKindFromName(std::string_view name, ControlKind& kind);
std::string_view ControlKindName(ControlKind kind);

inline constexpr std::int64_t kInheritColor = -1;

// A font as a definition or a property gives it. Each part left unset (an empty face, a size or
// style of 0, the colour kInheritColor) is taken from the band and then from the report.
// The style is a weight (400 regular, 700 bold) plus 0x1000 italic, 0x2000 underline and
// 0x4000 strikeout; the colour is 0x00BBGGRR.
struct FontSpec {
  std::string face;
  double size = 0;  // points
  int style = 0;
  std::int64_t color = kInheritColor;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct ControlDefinition {
  int number = 0;       // 1 and up; 0 is the report itself
  std::string useName;  // "?RPTDETAIL"; may be empty
  ControlKind kind = ControlKind::kString;
  int parent = 0;  // the band or form holding a string or image; 0 for bands and the form
  Rect at;
  std::string text;  // a string's text, an image's picture file name
  FontSpec font;
  bool hidden = false;
  bool transparent = false;
  int line = 0;  // where the definition starts, for messages
};

struct ReportDefinition {
  std::string module;  // "q4spooler$q4spo002"
  std::string name;    // "P10$REPORT"
  Rect detailArea;     // the report's own position and size
  FontSpec font;       // the default font of every control
  std::string text;    // the design text, the print job's title
  bool landscape = false;
  std::vector<ControlDefinition> controls;  // bands before the controls they hold
};

}  // namespace platform::reports
