// Message boxes and the common dialogs, behind one interface with two implementations: the
// desktop's (the Qt view) and a scripted one for tests (ScriptedDialogs). The window engine
// calls the service on the runtime thread that shows the dialog, with the runtime lock given
// up; the call returns the user's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::windows {

enum class MessageIcon { None, Exclamation, Question, Stop, Information };

// Buttons of a message box, combined with |; a box answers with one of them.
namespace buttons {
inline constexpr int kOk = 1;
inline constexpr int kYes = 2;
inline constexpr int kNo = 4;
inline constexpr int kAbort = 8;
inline constexpr int kRetry = 16;
inline constexpr int kIgnore = 32;
inline constexpr int kCancel = 64;
}  // namespace buttons

struct MessageRequest {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  int buttons = buttons::kOk;
  int defaultButton = buttons::kOk;
};

// The selected printer and its settings as the print dialog shows and changes them (Windows
// paper numbers, DEVMODE-style values: duplex 1 one-sided, 2 long edge, 3 short edge).
struct PrinterSettings {
  std::string device;  // blank: the default printer
  int paper = 0;
  // The paper's portrait size in tenths of a millimetre, 0 when unknown: what a custom paper
  // (256) is.
  int paperWidth = 0;
  int paperHeight = 0;
  int percent = 100;
  int copies = 1;
  int duplex = 1;
  int resolution = 0;
  int yResolution = 0;
  int paperBin = 0;
  int color = 0;
  int fontMode = 0;
};

struct PrintDialogRequest {
  std::string caption;
  PrinterSettings settings;
  bool selectionOption = false;
};

struct PrintDialogAnswer {
  bool confirmed = false;
  PrinterSettings settings;
};

struct FontChoice {
  std::string face;
  int size = 0;  // whole points
  std::int64_t color = 0;
  int style = 0;  // weight plus 0x1000 italic, 0x2000 underline, 0x4000 strikeout
};

struct FontDialogRequest {
  std::string caption;
  std::string printerDevice;  // whose fonts are listed; blank: the default printer
  FontChoice start;
};

struct FontDialogAnswer {
  bool confirmed = false;
  FontChoice font;
};

struct FileDialogRequest {
  std::string title;
  std::string filter;  // "description|patterns|description|patterns..."
  std::string initialFile;
  std::string initialFolder;
};

struct FolderDialogRequest {
  std::string title;
  std::string initialFolder;
};

struct PopupItem {
  std::string text;
  bool checked = false;
  bool separator = false;
  friend bool operator==(const PopupItem&, const PopupItem&) = default;
};

struct PopupMenuRequest {
  std::vector<PopupItem> items;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // The button pressed.
  virtual int Message(const MessageRequest& request) = 0;
  virtual PrintDialogAnswer PrintDialog(const PrintDialogRequest& request) = 0;
  virtual FontDialogAnswer FontDialog(const FontDialogRequest& request) = 0;
  // The chosen file or folder as a full path; nullopt when cancelled.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> FolderDialog(const FolderDialogRequest& request) = 0;
  // The chosen item counted from 1 without the separators; 0 when dismissed.
  virtual int PopupMenu(const PopupMenuRequest& request) = 0;
};

}  // namespace platform::windows
