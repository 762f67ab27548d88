// The fonts a report has printed with, each with all of its parts decided, numbered in the
// order they were first used. Pages refer to fonts by these numbers, and the renderer keeps
// one Qt font per number.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::reports {

struct ResolvedFont {
  std::string face;  // Windows-1252, as the program set it
  double size = 10;  // points
  int style = 400;   // weight + 0x1000 italic + 0x2000 underline + 0x4000 strikeout
  std::uint32_t color = 0;  // 0x00BBGGRR
  friend bool operator==(const ResolvedFont&, const ResolvedFont&) = default;
};

class FontTable {
 public:
  // The number of `font`, added when it is new.
  std::uint32_t Intern(const ResolvedFont& font);
  const ResolvedFont& At(std::uint32_t index) const { return fonts_[index]; }
  std::size_t Size() const { return fonts_.size(); }

 private:
  std::vector<ResolvedFont> fonts_;
  std::unordered_map<std::string, std::uint32_t> numbers_;
  std::string key_;
};

}  // namespace platform::reports
