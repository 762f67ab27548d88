// The attribute state of one job: what the escape codes of its lines have switched on. Every
// item starts at 0 with the job and is changed only by escape codes, so it carries over line
// ends and page ends; PageEndPending alone is cleared once the line layout has ended the page.
#pragma once

#include <cstdint>

namespace engine {

struct TextAttributes {
  std::uint8_t BoldOn = 0;
  std::uint8_t ItalicOn = 0;
  std::uint8_t UnderlineOn = 0;
  std::uint8_t SmallMode = 0;
  std::uint8_t ExpandedMode = 0;  // wins over SmallMode when both are 1
  std::uint8_t RedOn = 0;         // at most one of the four colour flags is 1
  std::uint8_t BlueOn = 0;
  std::uint8_t YellowOn = 0;
  std::uint8_t GreenOn = 0;
  std::uint8_t PageEndPending = 0;  // the page ends after the line being parsed
};

}  // namespace engine
