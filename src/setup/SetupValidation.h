// The checks a definition must pass before the setup window stores it, each with the message
// it shows and the control it selects.
#pragma once

#include <string>
#include <vector>

#include "engine/Records.h"

namespace setup {

struct FailedCheck {
  std::string message;
  int control = 0;  // the field number to select
};

// Every check that fails, in the order they run: printer name, spooler path, file extension,
// the extension's characters, timer.
std::vector<FailedCheck> CheckDefinition(const engine::DefRecord& definition);

// Whether every character of the extension (trailing blanks dropped) is a wildcard, a letter,
// a digit, a hyphen or an underscore.
bool ExtensionCharactersAllowed(std::string_view extension);

}  // namespace setup
