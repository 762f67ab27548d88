#include "platform/reports/FontTable.h"

#include <cstring>

namespace platform::reports {

std::uint32_t FontTable::Intern(const ResolvedFont& font) {
  // The key holds the face and the raw bytes of the other parts.
  key_.assign(font.face);
  key_.push_back('\0');
  char raw[sizeof(double) + sizeof(int) + sizeof(std::uint32_t)];
  std::memcpy(raw, &font.size, sizeof(double));
  std::memcpy(raw + sizeof(double), &font.style, sizeof(int));
  std::memcpy(raw + sizeof(double) + sizeof(int), &font.color, sizeof(std::uint32_t));
  key_.append(raw, sizeof raw);
  const auto found = numbers_.find(key_);
  if (found != numbers_.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(fonts_.size());
  fonts_.push_back(font);
  numbers_.emplace(key_, number);
  return number;
}

}  // namespace platform::reports
