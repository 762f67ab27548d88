/*
 * Builds the whole error text once, at construction, and keeps its parts beside it so that a
 * catcher can read them separately.
 */
#include "platform/windows/DefinitionError.h"

#include <utility>

namespace platform::windows {

namespace {

std::string Describe(const std::string& module, const std::string& window, int line,
                     std::optional<int> field, const std::string& message) {
  std::string text = "window definitions " + module;
  if (!window.empty()) text += ", window " + window;
  text += ", line " + std::to_string(line);
  if (field) text += ", field " + std::to_string(*field);
  return text + ": " + message;
}

}  // namespace

// The base class is initialised before the members, so Describe reads module and window before
// they are moved from.
DefinitionError::DefinitionError(std::string module, std::string window, int line,
                                 std::optional<int> field, const std::string& message)
    : std::runtime_error(Describe(module, window, line, field, message)),
      module_(std::move(module)),
      window_(std::move(window)),
      line_(line),
      field_(field),
      message_(message) {}

}  // namespace platform::windows
