// The standard file warnings: message boxes naming a settings file and the error that the
// failed file operation left; the fatal ones end the program with a short halt text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum Warning : int {
  kWarnInvalidFile = 1,
  kWarnInvalidKey = 2,
  kWarnKeyRebuildError = 3,
  kWarnFileCreationError = 4,
  kWarnCreatedFileOpenError = 5,
  kWarnFileAccessError = 30,
};

// The error text of the calling thread's last file error: "Access Denied (5)", or for error 90
// the driver's own text and code. Held in 150 characters.
std::string CurrentErrorText();

// Shows `warning` for the file `name`. Returns the button pressed (OK 1, Yes 2) for warning 30
// and for warning 2 answered Yes; every other outcome ends the program.
int ShowWarning(int warning, std::string_view name);

}  // namespace engine
