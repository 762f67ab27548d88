// A dialog service for tests: answers are queued by the test in advance, one queue per kind of
// dialog, and every dialog shown is recorded. A dialog shown with no answer queued is recorded
// as unexpected and fails loudly: the call throws UnexpectedDialog.
//
// An answer can be a function; it runs on the thread that shows the dialog, with the runtime
// lock given up, so a test can hold a box open while it watches other threads run.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/windows/DialogService.h"

namespace platform::windows {

class UnexpectedDialog : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ScriptedDialogs : public DialogService {
 public:
  using Request = std::variant<MessageRequest, PrintDialogRequest, FontDialogRequest, FileDialogRequest,
                               FolderDialogRequest, PopupMenuRequest>;
  struct Shown {
    Request request;
    bool expected = true;  // an answer was queued for it
  };

  void AnswerMessage(int button);
  void AnswerMessage(std::function<int(const MessageRequest&)> answer);
  void AnswerPrintDialog(PrintDialogAnswer answer);
  void AnswerFontDialog(FontDialogAnswer answer);
  void AnswerFileDialog(std::optional<std::string> path);
  void AnswerFolderDialog(std::optional<std::string> path);
  void AnswerPopupMenu(int item);

  // Every dialog shown so far, in order.
  std::vector<Shown> ShownDialogs() const;
  // The message boxes among them.
  std::vector<MessageRequest> Messages() const;
  // Descriptions of the dialogs shown without an answer queued.
  std::vector<std::string> Unexpected() const;
  // Answers queued and not used yet.
  std::size_t UnusedAnswers() const;

  int Message(const MessageRequest& request) override;
  PrintDialogAnswer PrintDialog(const PrintDialogRequest& request) override;
  FontDialogAnswer FontDialog(const FontDialogRequest& request) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> FolderDialog(const FolderDialogRequest& request) override;
  int PopupMenu(const PopupMenuRequest& request) override;

 private:
  template <class Answer>
  Answer Next(std::deque<Answer>& answers, Request request, const std::string& description);

  mutable std::mutex mutex_;
  std::deque<std::function<int(const MessageRequest&)>> messageAnswers_;
  std::deque<PrintDialogAnswer> printAnswers_;
  std::deque<FontDialogAnswer> fontAnswers_;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::deque<std::optional<std::string>> folderAnswers_;
  std::deque<int> popupAnswers_;
  std::vector<Shown> shown_;
  std::vector<std::string> unexpected_;
};

// "message box "Halt": "Disk Error" [OK; icon stop]" and the like, for test messages.
std::string Describe(const MessageRequest& request);

}  // namespace platform::windows
