// The state of a window and its controls as plain data. The model keeps its state in these
// structs and hands copies of them to the view, which never touches the model itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/Definition.h"

namespace platform::windows {

struct ControlState {
  int id = 0;        // identity of the control within its window (stable while it exists)
  int parentId = 0;  // the control it lies in; 0 for the window itself
  int number = 0;    // field number; 0 for controls the program cannot address
  std::string kind;
  std::string use;

  Placement at;  // dialog units
  FontSpec font;
  Justification justify;
  std::string text;        // design text: caption, prompt text, tab name, image file
  std::string screenText;  // what the control shows now
  std::string msg;
  std::string tip;
  std::string picture;
  std::string icon;
  std::string cursor;
  std::int64_t color = kNoColor;
  std::int64_t fill = kNoColor;
  bool disabled = false;
  bool hidden = false;
  bool transparent = false;
  bool checked = false;
  bool hscroll = false;
  bool vscroll = false;
  bool full = false;
  int choice = 0;  // list row, tab or radio, 1-based; 0 for none
  std::optional<std::int64_t> rangeLow, rangeHigh;
  std::int64_t step = 1;
  int maxWidth = 0;  // images: dialog units
  int maxHeight = 0;
  std::vector<int> alertKeys;
  std::vector<std::string> flags;
  int chooseKey = 0;  // a key that chooses it (Enter for a default button)
  bool checkItem = false;
  StandardAction action = StandardAction::None;
  std::vector<ListColumn> columns;
  std::vector<std::vector<std::string>> rows;  // lists: each row's cells through the column pictures

  bool HasFlag(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
  }

  friend bool operator==(const ControlState&, const ControlState&) = default;
};

struct WindowState {
  int id = 0;      // unique in the process while the program runs
  int thread = 0;  // the runtime thread that owns it
  std::string module;
  std::string name;
  WindowKind kind = WindowKind::Plain;
  std::string caption;
  Placement at;
  FontSpec font;
  std::string icon;
  std::int64_t color = kNoColor;
  bool systemMenu = false;
  bool minBox = false;
  bool maxBox = false;
  bool resizable = false;
  bool maximized = false;
  bool modal = false;
  int minWidth = 0;
  int minHeight = 0;
  std::vector<int> statusZones;          // widths; 0 takes what is left
  std::vector<std::string> statusTexts;  // one per zone
  std::vector<int> alertKeys;
  int focus = 0;  // id of the control that has the focus; 0 for none
  int selections = 0;  // counts the program's selections, so that a view sets the focus again

  friend bool operator==(const WindowState&, const WindowState&) = default;
};

struct WindowSnapshot {
  WindowState window;
  std::vector<ControlState> controls;  // in definition order, run-time controls appended
};

}  // namespace platform::windows
