/*
 * Names properties and converts property values between number and text. Both conversions test
 * which alternative the variant holds and convert from the other one if needed, so neither throws
 * over the type of the stored value.
 */
#include "platform/windows/Property.h"

#include <charconv>

namespace platform::windows {

// The views point at string literals, so they stay valid for the whole run. With no default case,
// compilers that check enum switches can report a property added without a name.
std::string_view PropName(Prop prop) {
  switch (prop) {
    case Prop::Text: return "Text";
    case Prop::Xpos: return "Xpos";
    case Prop::Ypos: return "Ypos";
    case Prop::Width: return "Width";
    case Prop::Height: return "Height";
    case Prop::Color: return "Color";
    case Prop::Icon: return "Icon";
    case Prop::Timer: return "Timer";
    case Prop::AcceptAll: return "AcceptAll";
    case Prop::MinWidth: return "MinWidth";
    case Prop::MinHeight: return "MinHeight";
    case Prop::Maximized: return "Maximized";
    case Prop::ScreenText: return "ScreenText";
    case Prop::Disable: return "Disable";
    case Prop::Hide: return "Hide";
    case Prop::Trn: return "Trn";
    case Prop::Checked: return "Checked";
    case Prop::Choice: return "Choice";
    case Prop::RangeLow: return "RangeLow";
    case Prop::RangeHigh: return "RangeHigh";
    case Prop::Step: return "Step";
    case Prop::Picture: return "Picture";
    case Prop::Msg: return "Msg";
    case Prop::Tip: return "Tip";
    case Prop::Fill: return "Fill";
    case Prop::MaxWidth: return "MaxWidth";
    case Prop::MaxHeight: return "MaxHeight";
    case Prop::HScroll: return "HScroll";
    case Prop::VScroll: return "VScroll";
    case Prop::Full: return "Full";
    case Prop::Cursor: return "Cursor";
    case Prop::Alrt: return "Alrt";
  }
  return "?";
}

std::int64_t PropertyValue::Number() const {
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return *number;
  const std::string& text = std::get<std::string>(value_);
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  // from_chars accepts a minus sign but no leading spaces or plus, so both are skipped first: "
  // +12 cm" is read from the 1 and gives 12.
  if (start < text.size() && text[start] == '+') ++start;
  std::int64_t number = 0;
  // Without digits, or beyond 64 bits, from_chars leaves number at the 0 set above.
  std::from_chars(text.data() + start, text.data() + text.size(), number);
  return number;
}

std::string PropertyValue::Text() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  return std::to_string(std::get<std::int64_t>(value_));
}

}  // namespace platform::windows
