// Windows-1252 job titles -> CUPS job names.
#include "platform/printing/JobName.h"

#include <cstdint>

#include "platform/values/Windows1252.h"

namespace platform::printing {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence that starts with `lead` (the decoder writes only valid ones).
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::string JobNameFromTitle(std::string_view title) {
  const std::string utf8 = platform::values::Windows1252ToUtf8(title);
  std::string name;
  name.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const std::size_t length = SequenceLength(lead);
    std::string_view character(utf8.data() + i, length);
    if (lead < 0x20 || lead == 0x7F) {
      character = " ";
    } else if (lead == 0xC2 && static_cast<std::uint8_t>(utf8[i + 1]) < 0xA0) {
      character = kReplacement;  // U+0080..U+009F
    }
    if (name.size() + character.size() > kMaxJobNameBytes) break;
    name.append(character);
    i += length;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace platform::printing
