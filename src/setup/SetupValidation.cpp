/*
 * Tests an edited definition field by field and returns a message and a control for each failed
 * test, so a caller can report them together; an empty list means the record may be stored.
 */
#include "setup/SetupValidation.h"

#include <cctype>

#include "platform/values/FixedString.h"
#include "setup/SetupControls.h"

namespace setup {

namespace {

constexpr std::string_view kAllowed = "?*ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-_";
constexpr std::int32_t kShortestTimer = 100;

}  // namespace

// Ends at the first forbidden character: "txt" passes because it is compared in upper case, "a.b"
// fails at the dot, and an empty extension passes.
bool ExtensionCharactersAllowed(std::string_view extension) {
  for (const char c : platform::values::Clip(extension)) {
    // std::toupper is undefined for negative values, which a plain char above 127 can have.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kAllowed.find(upper) == std::string_view::npos) return false;
  }
  return true;
}

std::vector<FailedCheck> CheckDefinition(const engine::DefRecord& definition) {
  std::vector<FailedCheck> failed;
  // A blank name is accepted only when USEDEFAULT is 1.
  if (definition.PRINTERNAME.IsBlank() && definition.USEDEFAULT != 1) {
    failed.push_back({"Unable to save record. Must have a printer name.", kPrinterButton});
  }
  if (definition.SPOOLERPATH.IsBlank()) {
    failed.push_back({"Unable to save record. Must have a spooler path.", kSpoolerPathButton});
  }
  if (definition.FILEEXTENSION.IsBlank()) {
    failed.push_back({"Unable to save record. Must have a file extension.", kFileExtensionEntry});
  }
  if (!ExtensionCharactersAllowed(definition.FILEEXTENSION.View())) {
    failed.push_back({"Unable to save record. \r\nInvalid character entered in file extension.\r\n"
                      "Wild cards and alphanumerics only",
                      kFileExtensionEntry});
  }
  if (definition.TIMER < kShortestTimer) {
    failed.push_back({"Unable to save record. Timer cannot be less than 100. (One second).", kTimerEntry});
  }
  return failed;
}

}  // namespace setup
