// File-name matching the Windows way, as a folder search applies a mask to each name.
//
// '*' matches any run of characters and '?' any one, case ignored (ASCII letters). On top of
// that come the rules that Windows' file search has kept from DOS:
// - "*.*" matches every name, with or without an extension.
// - "*." matches the names without an extension.
// - A '?' that meets a dot or the end of the name matches nothing there: "job.00?" matches
//   "job.00", "a?.txt" matches "a.txt".
// - ".*" at the end matches an empty extension: "job.*" matches "job".
#pragma once

#include <string_view>

#include <vector>

namespace platform::files {

bool MatchesFileMask(std::string_view name, std::string_view mask);

// A mask rewritten once, for matching it against many names (a folder listing).
class FileMask {
 public:
  explicit FileMask(std::string_view mask);
  bool Matches(std::string_view name) const;

  enum Kind : char {
    kLiteral,      // the character `c`, case ignored
    kAny,          // any run of characters
    kDosStar,      // any run of characters that stops short of the name's last dot
    kDosQuestion,  // one character; at a dot or the end of the name, nothing
    kDosDot,       // a dot, or nothing at the end of the name
  };
  struct Element {
    Kind kind;
    char c;
  };

 private:
  std::vector<Element> elements_;
};

}  // namespace platform::files
