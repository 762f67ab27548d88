// Windows mask matching. The mask is first rewritten as the file system sees it: '?' becomes a
// "DOS question mark", a '.' before a wildcard or at the end a "DOS dot", and a '*' before a
// '.' a "DOS star"; then the name is matched with backtracking.
#include "platform/files/FileNameMatch.h"

#include <vector>

namespace platform::files {

namespace {

using Element = FileMask::Element;
using enum FileMask::Kind;

std::vector<Element> Rewrite(std::string_view mask) {
  std::vector<Element> elements;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    const char next = i + 1 < mask.size() ? mask[i + 1] : '\0';
    if (c == '?') {
      elements.push_back({kDosQuestion, c});
    } else if (c == '*') {
      elements.push_back({next == '.' ? kDosStar : kAny, c});
    } else if (c == '.' && (next == '?' || next == '*' || next == '\0')) {
      elements.push_back({kDosDot, c});
    } else {
      elements.push_back({kLiteral, c});
    }
  }
  return elements;
}

// ASCII letters only, whatever the locale: no call per character.
constexpr unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

bool SameLetter(char a, char b) { return Folded(a) == Folded(b); }

class Matcher {
 public:
  Matcher(std::string_view name, const std::vector<Element>& mask)
      : name_(name), mask_(mask), lastDot_(name.rfind('.')) {}

  bool Match(std::size_t m, std::size_t n) const {
    if (m == mask_.size()) return n == name_.size();
    const Element e = mask_[m];
    switch (e.kind) {
      case kAny:
        for (std::size_t k = n; k <= name_.size(); ++k)
          if (Match(m + 1, k)) return true;
        return false;
      case kDosStar: {
        const std::size_t stop =
            lastDot_ != std::string_view::npos && lastDot_ >= n ? lastDot_ : name_.size();
        for (std::size_t k = n; k <= stop; ++k)
          if (Match(m + 1, k)) return true;
        return false;
      }
      case kDosQuestion:
        if (n == name_.size() || name_[n] == '.') {
          while (m < mask_.size() && mask_[m].kind == kDosQuestion) ++m;
          return Match(m, n);
        }
        return Match(m + 1, n + 1);
      case kDosDot:
        if (n == name_.size()) return Match(m + 1, n);
        return name_[n] == '.' && Match(m + 1, n + 1);
      case kLiteral:
        break;
    }
    return n < name_.size() && SameLetter(name_[n], e.c) && Match(m + 1, n + 1);
  }

 private:
  std::string_view name_;
  const std::vector<Element>& mask_;
  std::size_t lastDot_;
};

}  // namespace

FileMask::FileMask(std::string_view mask) : elements_(Rewrite(mask)) {}

bool FileMask::Matches(std::string_view name) const { return Matcher(name, elements_).Match(0, 0); }

bool MatchesFileMask(std::string_view name, std::string_view mask) {
  return FileMask(mask).Matches(name);
}

}  // namespace platform::files
