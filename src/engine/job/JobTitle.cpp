/*
 * Derives a title from one line; the blank test comes first, so the search for a non-blank has one
 * to find before the prefix is removed.
 */
#include "engine/job/JobTitle.h"

#include <string_view>

namespace engine {

platform::values::FixedString<100> JobTitleOf(const platform::values::FixedString<200>& firstLine) {
  if (firstLine.IsBlank()) return platform::values::FixedString<100>(kUntitledJob);
  std::string_view text = firstLine.View();
  text.remove_prefix(text.find_first_not_of(' '));
  return platform::values::FixedString<100>(text);  // cuts to 100
}

}  // namespace engine
