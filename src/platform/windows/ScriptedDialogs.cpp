/*
 * Answers dialogs from queues filled in advance. The Answer methods append to the queue of their
 * kind; a dialog call passes its queue to Next, which records the request and takes the oldest
 * answer, or throws if there is none. Queues and records share one mutex, so one thread can queue
 * and inspect while another shows dialogs, and the inspecting methods return copies taken under
 * it.
 */
#include "platform/windows/ScriptedDialogs.h"

#include <cstdio>

namespace platform::windows {

namespace {

// Tests the bits in table order, so the names come out in that order whatever the constants'
// values: a set of kNo and kYes gives "Yes, No". A set with none of these bits gives an empty
// string.
std::string ButtonNames(int set) {
  static constexpr struct {
    int button;
    const char* name;
  } kNames[] = {{buttons::kOk, "OK"},       {buttons::kYes, "Yes"},       {buttons::kNo, "No"},
                {buttons::kAbort, "Abort"}, {buttons::kRetry, "Retry"},   {buttons::kIgnore, "Ignore"},
                {buttons::kCancel, "Cancel"}};
  std::string names;
  for (const auto& entry : kNames) {
    if (!(set & entry.button)) continue;
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return "none";
    case MessageIcon::Exclamation: return "exclamation";
    case MessageIcon::Question: return "question";
    case MessageIcon::Stop: return "stop";
    case MessageIcon::Information: return "information";
  }
  return "?";
}

}  // namespace

std::string Describe(const MessageRequest& request) {
  return "message box \"" + request.caption + "\": \"" + request.text + "\" [" + ButtonNames(request.buttons) +
         "; default " + ButtonNames(request.defaultButton) + "; icon " + IconName(request.icon) + "]";
}

void ScriptedDialogs::AnswerMessage(int button) {
  // No lock is taken here: the overload called takes the mutex, which is not recursive and must
  // not be locked twice by one thread.
  AnswerMessage([button](const MessageRequest&) { return button; });
}

void ScriptedDialogs::AnswerMessage(std::function<int(const MessageRequest&)> answer) {
  std::lock_guard guard(mutex_);
  messageAnswers_.push_back(std::move(answer));
}

void ScriptedDialogs::AnswerPrintDialog(PrintDialogAnswer answer) {
  std::lock_guard guard(mutex_);
  printAnswers_.push_back(std::move(answer));
}

void ScriptedDialogs::AnswerFontDialog(FontDialogAnswer answer) {
  std::lock_guard guard(mutex_);
  fontAnswers_.push_back(std::move(answer));
}

// An empty optional is an answer too: it takes its place in the queue, goes back to the caller as
// it is, and the dialog counts as expected.
void ScriptedDialogs::AnswerFileDialog(std::optional<std::string> path) {
  std::lock_guard guard(mutex_);
  fileAnswers_.push_back(std::move(path));
}

void ScriptedDialogs::AnswerFolderDialog(std::optional<std::string> path) {
  std::lock_guard guard(mutex_);
  folderAnswers_.push_back(std::move(path));
}

void ScriptedDialogs::AnswerPopupMenu(int item) {
  std::lock_guard guard(mutex_);
  popupAnswers_.push_back(item);
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::ShownDialogs() const {
  std::lock_guard guard(mutex_);
  return shown_;
}

std::vector<MessageRequest> ScriptedDialogs::Messages() const {
  std::lock_guard guard(mutex_);
  std::vector<MessageRequest> messages;
  for (const Shown& shown : shown_) {
    if (const auto* message = std::get_if<MessageRequest>(&shown.request)) messages.push_back(*message);
  }
  return messages;
}

std::vector<std::string> ScriptedDialogs::Unexpected() const {
  std::lock_guard guard(mutex_);
  return unexpected_;
}

// One lock covers all the queues, so the sum belongs to a single moment. A test can compare it
// with 0 at its end to see that every answer it queued was taken.
std::size_t ScriptedDialogs::UnusedAnswers() const {
  std::lock_guard guard(mutex_);
  return messageAnswers_.size() + printAnswers_.size() + fontAnswers_.size() + fileAnswers_.size() +
         folderAnswers_.size() + popupAnswers_.size();
}

template <class Answer>
Answer ScriptedDialogs::Next(std::deque<Answer>& answers, Request request, const std::string& description) {
  std::lock_guard guard(mutex_);
  const bool expected = !answers.empty();
  // Recorded before the check below, so an unexpected dialog also appears among those shown,
  // marked as such. The request is moved away here, which is why the error text uses the
  // description the caller built beforehand.
  shown_.push_back({std::move(request), expected});
  if (!expected) {
    unexpected_.push_back(description);
    std::fprintf(stderr, "ScriptedDialogs: unexpected %s\n", description.c_str());
    // The guard releases the mutex as the exception leaves, so the records can still be read
    // afterwards.
    throw UnexpectedDialog("unexpected " + description);
  }
  Answer answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

int ScriptedDialogs::Message(const MessageRequest& request) {
  // The answer runs outside the mutex: it may wait for other threads.
  auto answer = Next(messageAnswers_, request, Describe(request));
  return answer(request);
}

PrintDialogAnswer ScriptedDialogs::PrintDialog(const PrintDialogRequest& request) {
  return Next(printAnswers_, request, "print dialog \"" + request.caption + "\"");
}

FontDialogAnswer ScriptedDialogs::FontDialog(const FontDialogRequest& request) {
  return Next(fontAnswers_, request, "font dialog \"" + request.caption + "\"");
}

std::optional<std::string> ScriptedDialogs::FileDialog(const FileDialogRequest& request) {
  return Next(fileAnswers_, request, "file dialog \"" + request.title + "\"");
}

std::optional<std::string> ScriptedDialogs::FolderDialog(const FolderDialogRequest& request) {
  return Next(folderAnswers_, request, "folder dialog \"" + request.title + "\"");
}

int ScriptedDialogs::PopupMenu(const PopupMenuRequest& request) {
  std::string items;
  // Joins the items with bars, a separator shown as a dash: Open, a separator and Exit give
  // "Open|-|Exit".
  for (const PopupItem& item : request.items) items += (items.empty() ? "" : "|") + (item.separator ? "-" : item.text);
  return Next(popupAnswers_, request, "popup menu \"" + items + "\"");
}

}  // namespace platform::windows
