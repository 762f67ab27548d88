// Misuse of a window by the program: a control number or use-name the window does not have, a
// binding that does not fit, a property a control cannot take. Fails loudly, naming the window
// and the field number.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::windows {

class WindowError : public std::logic_error {
 public:
  // `field` 0 for the window itself.
  WindowError(const std::string& window, int field, const std::string& message)
      : std::logic_error("window " + window + (field != 0 ? ", field " + std::to_string(field) : std::string()) +
                         ": " + message),
        field_(field) {}
  int Field() const { return field_; }

 private:
  int field_;
};

}  // namespace platform::windows
