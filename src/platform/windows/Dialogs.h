// Showing message boxes, dialogs and popup menus from program code. Each call gives the runtime
// lock up while the dialog is open, so other threads run meanwhile, and returns the answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/DialogService.h"

namespace platform::windows {

// The process's dialog service: the desktop's, or a test's ScriptedDialogs.
void SetDialogService(std::shared_ptr<DialogService> service);
std::shared_ptr<DialogService> CurrentDialogService();

// A message box; returns the button pressed. A default button of 0 is the first of `buttons`.
int ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon = MessageIcon::None,
                int buttonSet = buttons::kOk, int defaultButton = 0);

// The halt: a box captioned "Halt" showing `text` with an OK button and the stop icon; once it is
// confirmed the process ends at once (runtime::Halt).
[[noreturn]] void HaltWithMessage(std::string_view text);

PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request);
FontDialogAnswer ShowFontDialog(const FontDialogRequest& request);
std::optional<std::string> ShowFileDialog(const FileDialogRequest& request);
std::optional<std::string> ShowFolderDialog(const FolderDialogRequest& request);

// A popup menu from items joined by '|': a leading '+' shows a check mark, a leading '-' none, a
// lone '-' is a separator and is not counted. Returns the chosen item counted from 1, 0 when
// dismissed.
int ShowPopupMenu(std::string_view items);
std::vector<PopupItem> ParsePopupItems(std::string_view items);

}  // namespace platform::windows
