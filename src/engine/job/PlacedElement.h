// One element of a line as its report control shows it: control 100 + n in the detail band,
// with its position and size in thousandths of an inch relative to the band's top left corner.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"

namespace engine {

struct PlacedElement {
  std::int32_t control = 0;  // 101 to 130
  std::int32_t x = 0;
  std::int32_t y = 0;  // negative above the band's top
  std::int32_t width = 0;
  std::int32_t height = 0;
  platform::values::FixedString<30> face;
  platform::values::DecimalField<7, 2> size;
  std::int32_t style = 0;   // weight plus 0x1000 italic and 0x2000 underline, as computed
  std::int32_t colour = 0;  // 0x00BBGGRR
  platform::values::FixedString<200> contents;
  std::int32_t length = 0;

  // The control's text: the first `length` bytes of the element, unchanged (empty for an
  // empty element).
  std::string_view Text() const { return contents.View().substr(0, static_cast<std::size_t>(length)); }
};

}  // namespace engine
