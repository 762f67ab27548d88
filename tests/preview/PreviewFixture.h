// Runs the print preview for real on a runtime thread, with page-image files written to a fresh
// folder, the page measure the desktop installs (at a fixed screen and font scale), scripted
// dialogs and a desktop mirror; the test plays the user with SendInput.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/SpoolerState.h"
#include "platform/reports/PageImageMeasure.h"
#include "platform/reports/PageImageRecorder.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ImageControl.h"
#include "platform/windows/ScriptedDialogs.h"
#include "platform/windows/UserInput.h"
#include "platform/windows/WindowView.h"
#include "preview/PreviewControls.h"
#include "preview/ReportPreview.h"
#include "support/DesktopMirror.h"
#include "support/TempFolder.h"

namespace preview_test {

namespace win = platform::windows;
namespace reports = platform::reports;
using testing_support::DesktopMirror;
using testing_support::Eventually;
using win::UserInput;

// 96 dots per inch, dialog units of 8 by 16 pixels: a letter page (8.5 by 11 inches) measures
// 408 by 528 units, an A4 page (8268 by 11693 thousandths) 397 by 561.
inline reports::DialogScale TestScale() { return reports::DialogScale{96.0, 96.0, 8, 16}; }
inline constexpr int kLetterWidth = 408;
inline constexpr int kLetterHeight = 528;

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mirror = std::make_shared<DesktopMirror>();
    dialogs = std::make_shared<win::ScriptedDialogs>();
    win::SetWindowView(mirror);
    win::SetDialogService(dialogs);
    win::SetImageMeasure(reports::MeasurePageImages([](const win::FontSpec&) { return TestScale(); }));
  }

  void TearDown() override {
    for (const char* name : {preview::kJumpWindow, preview::kSelectWindow, preview::kPreviewWindow}) {
      if (auto window = mirror->Window(name)) win::SendInput(window->window.id, UserInput::Close());
    }
    platform::runtime::WaitForAllThreads();
    win::SetWindowView(nullptr);
    win::SetDialogService(nullptr);
    win::SetImageMeasure(nullptr);
  }

  // Writes page files of one size (thousandths of an inch) and names them in the queue.
  void WritePages(int count, int width = 8500, int height = 11000) {
    for (int page = 1; page <= count; ++page) {
      const std::string name = "page" + std::to_string(queue_.size() + 1) + ".q4page";
      const QByteArray bytes = reports::PageImageRecorder(width, height, false).Finish();
      folder_.Write(name, bytes.toStdString());
      queue_.push_back(folder_ / name);
    }
  }
  void AddFile(const std::string& name, const std::string& bytes) {
    folder_.Write(name, bytes);
    queue_.push_back(folder_ / name);
  }
  const std::string& PageFile(int page) const { return queue_.at(static_cast<std::size_t>(page - 1)); }

  // Starts the preview on a job's thread and waits until it waits for the user, its window at
  // `width` by `height` dialog units as a desktop would size it.
  void StartPreview(int width = 400, int height = 250) {
    ASSERT_NE(platform::runtime::Start(
                  [this](const platform::runtime::Parameters&) {
                    engine::ThisThread().ProcedureResponse = 0;
                    preview::ReportPreview(queue_);
                    response_ = engine::ThisThread().ProcedureResponse;
                  },
                  35000),
              0);
    if (queue_.empty()) return;
    ASSERT_TRUE(Eventually([&] { return mirror->Window(preview::kPreviewWindow).has_value(); }))
        << "the preview window did not open";
    previewId_ = mirror->Window(preview::kPreviewWindow)->window.id;
    ASSERT_NO_FATAL_FAILURE(Send(UserInput::Resize(width, height)));
    ASSERT_NO_FATAL_FAILURE(Settle());
  }

  // The response the preview left, once its thread has ended.
  int Response() {
    EXPECT_TRUE(Eventually([&] { return response_.load() >= 0; })) << "the preview did not return";
    return response_.load();
  }

  // A window takes no input while its popup, dialog or box is still open: the input waits, as a
  // user would, until it is taken.
  void Send(const UserInput& input) {
    ASSERT_TRUE(Eventually([&] { return win::SendInput(previewId_, input); })) << "the preview takes no input";
  }
  // Input to the preview, then waits until the preview has handled it.
  void Play(const UserInput& input) {
    ASSERT_NO_FATAL_FAILURE(Send(input));
    ASSERT_NO_FATAL_FAILURE(Settle());
  }
  void Choose(int field) { ASSERT_NO_FATAL_FAILURE(Play(UserInput::Choose(field))); }
  // A key goes to the window as an alert key, which posts a further event: two settles.
  void PressKey(int code) {
    ASSERT_NO_FATAL_FAILURE(Send(UserInput::Key(code)));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(Settle());
  }

  // Waits until the preview has handled everything sent to it: the zoom button's popup,
  // dismissed, changes nothing, and the test sees when it was shown.
  void Settle() {
    const std::size_t shown = dialogs->ShownDialogs().size();
    dialogs->AnswerPopupMenu(0);
    ASSERT_NO_FATAL_FAILURE(Send(UserInput::Choose(preview::kZoomButton)));
    ASSERT_TRUE(Eventually([&] { return dialogs->ShownDialogs().size() > shown; })) << "the preview is not waiting";
  }
  // The items of the popup shown `index`-th (from 0), written the way the program writes them.
  std::string PopupShown(std::size_t index) const {
    const auto shown = dialogs->ShownDialogs();
    if (index >= shown.size()) return "(no such popup)";
    const auto* popup = std::get_if<win::PopupMenuRequest>(&shown[index].request);
    if (popup == nullptr) return "(not a popup)";
    std::string items;
    for (const win::PopupItem& item : popup->items) {
      if (!items.empty()) items += '|';
      items += item.separator ? "-" : (item.checked ? "+" : "-") + item.text;
    }
    return items;
  }
  std::size_t DialogsShown() const { return dialogs->ShownDialogs().size(); }

  // Opens a dialog through a View item and waits for its window; its window id.
  int OpenDialog(int item, const char* name) {
    Send(UserInput::Choose(item));
    if (HasFatalFailure()) return 0;
    EXPECT_TRUE(Eventually([&] { return mirror->Window(name).has_value(); })) << name << " did not open";
    const auto window = mirror->Window(name);
    return window ? window->window.id : 0;
  }
  // What a control of an open window shows, without the picture's padding.
  std::string ShowsIn(const char* name, int number) {
    const auto window = mirror->Window(name);
    if (!window) return "(window closed)";
    const win::ControlState* control = DesktopMirror::Control(*window, number);
    if (control == nullptr) return "(no control)";
    std::string text = control->screenText;
    text.erase(0, text.find_first_not_of(' '));
    return text;
  }
  bool IsOpen(const char* name) { return mirror->Window(name).has_value(); }

  win::WindowSnapshot Preview() {
    auto window = mirror->Window(preview::kPreviewWindow);
    EXPECT_TRUE(window.has_value()) << "the preview is not open";
    return window.value_or(win::WindowSnapshot{});
  }
  std::string Zone(int zone) {
    const win::WindowSnapshot window = Preview();
    const auto index = static_cast<std::size_t>(zone - 1);
    return index < window.window.statusTexts.size() ? window.window.statusTexts[index] : "(no zone)";
  }
  // A control of the preview as the user sees it; a default state with number 0 when gone.
  win::ControlState Control(int number) {
    const win::WindowSnapshot window = Preview();
    const win::ControlState* control = DesktopMirror::Control(window, number);
    return control != nullptr ? *control : win::ControlState{};
  }
  bool Exists(int number) { return Control(number).number == number; }
  bool Shown(int number) { return Exists(number) && !Control(number).hidden; }
  bool Disabled(int number) { return Control(number).disabled; }
  // What a spin box shows, without the picture's padding.
  std::string Shows(int number) { return ShowsIn(preview::kPreviewWindow, number); }
  // The pages the visible thumbnails show, cell by cell ("1 2 3 -" for a hidden fourth).
  std::string Thumbnails() {
    std::string pages;
    for (int k = 1; Exists(preview::kCellImageBase + k); ++k) {
      const win::ControlState image = Control(preview::kCellImageBase + k);
      if (!pages.empty()) pages += ' ';
      if (image.hidden) {
        pages += '-';
        continue;
      }
      int page = 0;
      for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i] == image.text) page = static_cast<int>(i) + 1;
      }
      pages += std::to_string(page);
    }
    return pages;
  }

  std::shared_ptr<DesktopMirror> mirror;
  std::shared_ptr<win::ScriptedDialogs> dialogs;

 private:
  testing_support::TempFolder folder_;
  std::vector<std::string> queue_;
  std::atomic<int> response_{-1};
  int previewId_ = 0;
};

}  // namespace preview_test
