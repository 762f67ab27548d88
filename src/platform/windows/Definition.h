// Window definitions as data: what a window definition file (src/resources/windows/*.wdef) says
// about one window and its controls, after it has been read and checked. Positions and sizes are
// in dialog units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/definitions/PropertyValues.h"
#include "platform/windows/Property.h"

namespace platform::windows {

enum class WindowKind { AppFrame, MdiChild, Plain };

// A rectangle whose parts may be left to the window engine ("default").
using definitions::Placement;

// A font: face, size in points, style as a weight (400 regular, 700 bold) plus 0x1000 italic,
// 0x2000 underline, 0x4000 strikeout. An empty face or a 0 leaves that part to the parent.
struct FontSpec {
  std::string face;
  int size = 0;
  int style = 0;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Justify { Left, Right, Center, Decimal };
struct Justification {
  Justify how = Justify::Left;
  int offset = 0;  // indent from the justified edge, dialog units
  friend bool operator==(const Justification&, const Justification&) = default;
};

// Actions the window engine carries out itself when a menu item or button carrying them is
// chosen. Close posts CloseWindow; the others need a desktop and go to the view.
enum class StandardAction { None, Close, Tile, Cascade, Arrange, HelpContents, HelpSearch, HelpOnHelp };

// One column of a list: which field of the bound queue it shows and how.
struct ListColumn {
  std::string field;  // the queue field's name as the record lists it ("FILENAME")
  int width = 0;
  Justification cells;
  std::string header;
  Justification headerJustify;
  std::string picture;  // empty: the value's plain text
  bool resizable = false;
  friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

struct ControlDefinition {
  std::string kind;  // a registered control kind ("entry", "list", "item")
  int number = 0;    // field number; 0 when the control has none and cannot be addressed
  std::string use;   // use-name ("?LIST1"); empty when it has none
  int line = 0;      // where the definition starts, for messages

  Placement at;
  FontSpec font;
  Justification justify;
  std::string text;
  std::string msg;
  std::string tip;
  std::string picture;
  std::string icon;
  std::int64_t color = kNoColor;
  std::int64_t fill = kNoColor;
  bool disabled = false;
  bool hidden = false;
  bool transparent = false;
  std::vector<std::string> flags;  // further attributes of the kind ("upper", "required", "default")
  std::vector<int> alertKeys;
  int key = 0;  // a key that chooses the control (buttons)

  // Spin boxes. Without a range the value is not bounded.
  std::optional<std::int64_t> rangeLow, rangeHigh;
  std::int64_t step = 1;
  // Check boxes store trueValue when ticked and falseValue when cleared; a radio stores value.
  std::string trueValue = "1";
  std::string falseValue = "0";
  std::string value;
  // Menu items.
  bool checkItem = false;
  StandardAction action = StandardAction::None;
  // Lists.
  std::vector<ListColumn> columns;

  std::vector<ControlDefinition> children;

  bool HasFlag(std::string_view flag) const;
};

struct WindowDefinition {
  std::string module;  // "q4spooler$q4spo002"
  std::string name;    // "P1$WINDOW"
  int line = 0;

  WindowKind kind = WindowKind::Plain;
  std::string caption;
  Placement at;
  FontSpec font;
  std::string icon;
  int timer = 0;  // hundredths of a second
  std::int64_t color = kNoColor;
  bool systemMenu = false;
  bool minBox = false;
  bool maxBox = false;
  bool resizable = false;
  bool maximized = false;
  bool autoRedisplay = false;
  bool modal = false;
  std::vector<int> statusZones;  // widths of the status-bar zones; 0 takes what is left
  std::vector<int> alertKeys;
  std::vector<ControlDefinition> controls;  // menus, toolbar and controls, in definition order
};

}  // namespace platform::windows
