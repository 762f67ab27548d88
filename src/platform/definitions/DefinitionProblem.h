// A definition file that cannot be read: what a reader of its syntax or of one property found
// wrong, with the line. The loaders of windows and reports add their module, window or report
// and field, and throw their own errors.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::definitions {

// What a reader of one property or block found wrong, before the module, window and field are
// known; the loader turns it into its own error.
class DefinitionProblem : public std::runtime_error {
 public:
  DefinitionProblem(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

}  // namespace platform::definitions
