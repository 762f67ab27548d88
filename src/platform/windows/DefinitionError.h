// Errors in window definitions. A definition that cannot be used fails loudly when it is
// loaded, naming the module, the window, the line and the field number.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/definitions/DefinitionProblem.h"

namespace platform::windows {

using definitions::DefinitionProblem;

class DefinitionError : public std::runtime_error {
 public:
  // `window` empty when the problem lies outside any window; `field` absent when it concerns the
  // window itself or a control without a number.
  DefinitionError(std::string module, std::string window, int line, std::optional<int> field,
                  const std::string& message);

  const std::string& Module() const { return module_; }
  const std::string& Window() const { return window_; }
  int Line() const { return line_; }
  std::optional<int> Field() const { return field_; }
  const std::string& Message() const { return message_; }

 private:
  std::string module_;
  std::string window_;
  int line_;
  std::optional<int> field_;
  std::string message_;
};

}  // namespace platform::windows
