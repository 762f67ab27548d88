/*
 * Turns a warning number, a file name and the calling thread's pending file error into one message
 * box, and ends the program after it where the warning is fatal. ShowWarning takes the error text
 * before it shows anything, and BoxFor supplies the wording, icon, buttons and halt text. The
 * error is read from the thread's state instead of being passed in, so call ShowWarning before
 * another file operation replaces it.
 */
#include "engine/ShowWarning.h"

#include "platform/files/FileErrors.h"
#include "platform/system/Paths.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Dialogs.h"

namespace engine {

namespace files = platform::files;
namespace windows = platform::windows;
using platform::values::Clip;

std::string CurrentErrorText() {
  std::string text;
  if (files::ErrorCode() == files::kFileSystemError) {
    text = std::string(Clip(files::FileErrorText())) + " (" +
           std::string(Clip(files::FileErrorCode())) + ")";
  } else {
    text = std::string(Clip(files::ErrorText())) + " (" + std::to_string(files::ErrorCode()) + ")";
  }
  // The cut comes after the code is appended, so a long text loses its code first: 148 characters
  // plus " (5)" make 152, and the "5)" goes.
  if (text.size() > 150) text.resize(150);
  return std::string(Clip(text));
}

namespace {

struct WarningBox {
  const char* caption;
  std::string text;
  windows::MessageIcon icon;
  int buttons;
  const char* haltText;  // shown after the box; none for the warnings that return
};

WarningBox BoxFor(int warning, const std::string& name, const std::string& error) {
  using windows::MessageIcon;
  namespace b = windows::buttons;
  const std::string toEnd = ".  Press OK to end this application.";
  switch (warning) {
    case kWarnInvalidFile:
      return {"Invalid File", "Error: (" + error + ") accessing " + name + toEnd,
              MessageIcon::Exclamation, b::kOk, "Invalid File!"};
    case kWarnInvalidKey:
      return {"Invalid Key", name + " key file is invalid.  Do you want to rebuild the key?",
              MessageIcon::Question, b::kYes | b::kNo, nullptr};
    case kWarnKeyRebuildError:
      return {"Key Rebuild Error", "Error: (" + error + ") repairing key for " + name + toEnd,
              MessageIcon::Exclamation, b::kOk, "Error Rebuilding Key!"};
    case kWarnFileCreationError:
      return {"File Creation Error", "Error: (" + error + ") creating " + name + toEnd,
              MessageIcon::Exclamation, b::kOk, "File Creation Error!"};
    case kWarnCreatedFileOpenError:
      return {"File Creation Error",
              "Error: (" + error + ") opening created file:" + name + toEnd,
              MessageIcon::Exclamation, b::kOk, "File Creation Error!"};
    // Warning 30 lands here, as does any number without a case of its own; with no halt text,
    // control goes back to the caller.
    default:
      return {"File Access Error",
              "File (" + name + ") could not be opened.  Error: " + error + ".",
              MessageIcon::Exclamation, b::kOk, nullptr};
  }
}

}  // namespace

int ShowWarning(int warning, std::string_view name) {
  // The name as the program builds it joins the folder with a backslash; the user reads it as
  // this system writes paths.
  const WarningBox box = BoxFor(warning, platform::system::ToNativePath(Clip(name)), CurrentErrorText());
  namespace b = windows::buttons;
  // The rebuild question, the one box with a Yes button, defaults to Yes; the others default to
  // OK.
  const int defaultButton = (box.buttons & b::kYes) != 0 ? b::kYes : b::kOk;
  const int pressed =
      windows::ShowMessage(box.text, box.caption, box.icon, box.buttons, defaultButton);
  if (box.haltText != nullptr) windows::HaltWithMessage(box.haltText);
  // This box carries no halt text because its outcome depends on the answer: any button but Yes
  // ends the program, so the caller may take a return as consent to rebuild.
  if (warning == kWarnInvalidKey && pressed != b::kYes) {
    windows::HaltWithMessage("Invalid Key!");
  }
  return pressed;
}

}  // namespace engine
