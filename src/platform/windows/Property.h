// Properties of windows and controls, read and written by number (Prop) as the program's code
// does, with values that are numbers or texts and convert into each other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::windows {

enum class Prop {
  // Windows (field 0) and controls
  Text,        // window: caption; control: design text, tab caption, image file name
  Xpos,        // position and size in dialog units
  Ypos,
  Width,
  Height,
  Color,       // window: background; box: frame colour; COLORREF, -1 for none
  Icon,        // window: its icon; button: the icon it shows
  // Windows only
  Timer,       // hundredths of a second; 0 stops it
  AcceptAll,   // 1 while the window is in accept-all mode
  MinWidth,    // smallest width the user may size it to, dialog units
  MinHeight,
  Maximized,
  // Controls only
  ScreenText,  // what the control shows now (bound: its field through its picture); read only
  Disable,
  Hide,
  Trn,         // transparent
  Checked,     // check boxes and check items
  Choice,      // list: selected row; sheet: selected tab; option: chosen radio (1-based, 0 none)
  RangeLow,    // spin boxes
  RangeHigh,
  Step,
  Picture,
  Msg,         // status-bar message
  Tip,
  Fill,        // box: fill colour
  MaxWidth,    // image: natural size after loading, or the size it is shown at
  MaxHeight,
  HScroll,
  VScroll,
  Full,        // image: fills the window
  Cursor,      // name of the mouse cursor resource over the control
  Alrt,        // adds a key or mouse button that raises AlertKey on the control; 0 clears them
};

// The name of a property as messages and definitions write it ("Text", "RangeHigh").
std::string_view PropName(Prop prop);

// A property value: a number or a text. Reading a text as a number takes its leading integer
// (a text that is not a number reads as 0); a number reads as its decimal digits.
class PropertyValue {
 public:
  PropertyValue() : value_(std::int64_t{0}) {}
  PropertyValue(std::int64_t number) : value_(number) {}  // NOLINT: numbers convert
  PropertyValue(int number) : value_(std::int64_t{number}) {}  // NOLINT
  PropertyValue(std::string text) : value_(std::move(text)) {}  // NOLINT: texts convert
  PropertyValue(std::string_view text) : value_(std::string(text)) {}  // NOLINT
  PropertyValue(const char* text) : value_(std::string(text)) {}  // NOLINT

  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  std::int64_t Number() const;
  std::string Text() const;

  friend bool operator==(const PropertyValue& a, const PropertyValue& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::int64_t, std::string> value_;
};

// Colours are COLORREF values (0x00BBGGRR); kNoColor leaves the default.
inline constexpr std::int64_t kNoColor = -1;
inline constexpr std::int64_t Rgb(int red, int green, int blue) {
  return static_cast<std::int64_t>(red) | (static_cast<std::int64_t>(green) << 8) |
         (static_cast<std::int64_t>(blue) << 16);
}

}  // namespace platform::windows
