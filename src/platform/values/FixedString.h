// FixedString<N>: a text field of exactly N bytes, blank padded, as settings records and
// window locals hold them. Assignment cuts a longer value; comparison ignores trailing blanks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::values {

// Bytes without their trailing blanks ("clip").
inline std::string_view Clip(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// Compares two texts as fixed strings do: trailing blanks do not count.
inline int CompareIgnoringTrailingBlanks(std::string_view a, std::string_view b) {
  return Clip(a).compare(Clip(b));
}

template <std::size_t N>
class FixedString {
 public:
  static constexpr std::size_t kLength = N;

  FixedString() { Clear(); }
  FixedString(std::string_view text) { Assign(text); }  // NOLINT: assignment from text is natural

  FixedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::memcpy(bytes_, text.data(), n);
    std::memset(bytes_ + n, ' ', N - n);
  }
  void Clear() { std::memset(bytes_, ' ', N); }

  // All N bytes, blanks included.
  std::string_view View() const { return std::string_view(bytes_, N); }
  // The value without its trailing blanks.
  std::string_view Clipped() const { return Clip(View()); }
  std::string Str() const { return std::string(Clipped()); }
  bool IsBlank() const { return Clipped().empty(); }

  char* Data() { return bytes_; }
  const char* Data() const { return bytes_; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  char operator[](std::size_t i) const { return bytes_[i]; }

  friend bool operator==(const FixedString& a, std::string_view b) {
    return CompareIgnoringTrailingBlanks(a.View(), b) == 0;
  }
  template <std::size_t M>
  friend bool operator==(const FixedString& a, const FixedString<M>& b) {
    return CompareIgnoringTrailingBlanks(a.View(), b.View()) == 0;
  }

 private:
  char bytes_[N];
};

}  // namespace platform::values
