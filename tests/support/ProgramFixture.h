// A fixture that runs the program's procedures for real, on runtime threads, against settings
// files in a fresh folder, with a desktop mirror as the view and scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/MainFrame.h"
#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "platform/runtime/Runtime.h"
#include "platform/values/Clock.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ScriptedDialogs.h"
#include "platform/windows/UserInput.h"
#include "platform/windows/Window.h"
#include "support/DesktopMirror.h"
#include "support/TempFolder.h"

namespace testing_support {

// Each test gets its own settings folder, with the shared state's three file names pointed into
// it, and a mirror and a dialog script installed in place of the real ones. AddDefinition writes
// the definitions file directly and needs no frame. StartFrame runs MainFrame on a runtime thread,
// while the test's own thread polls the mirror for the frame's window and sends input to the id
// found there. TearDown asks the frame to close and waits for the threads before it takes the view
// and the dialogs away.
class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset first, so that the names set next are what the test starts with.
    engine::ResetSharedStateForTesting();
    engine::Shared().DefFileName = settings / "spr-def.tps";
    engine::Shared().SetFileName = settings / "spr-set.tps";
    engine::Shared().PapFileName = settings / "spr-pap.tps";
    mirror = std::make_shared<DesktopMirror>();
    dialogs = std::make_shared<platform::windows::ScriptedDialogs>();
    platform::windows::SetWindowView(mirror);
    platform::windows::SetDialogService(dialogs);
  }

  void TearDown() override {
    engine::DEF.Close();  // left open when an assertion stopped AddDefinition half-way
    // CloseFrame clears the flag, so a frame the test has closed itself is not closed again.
    if (frameStarted_) CloseFrame();
    platform::runtime::WaitForAllThreads();
    platform::windows::SetWindowView(nullptr);
    platform::windows::SetDialogService(nullptr);
    platform::values::SetClockForTesting(std::nullopt);
  }

  // Writes a definition (and nothing else) into the definitions file.
  void AddDefinition(std::int32_t id, const std::string& folder, const std::string& extension,
                     std::int32_t timer = 100) {
    // Created only when missing, so that a second call adds its row to the same file.
    if (!std::filesystem::exists(settings / "spr-def.tps")) {
      ASSERT_EQ(engine::DEF.Create(), 0);
    }
    ASSERT_EQ(engine::DEF.Open(), 0);
    engine::DEF.ClearBuffer();
    engine::DefRecord& record = engine::DEF.Record();
    record.RECORDID = id;
    record.SPOOLERPATH = folder;
    record.FILEEXTENSION = extension;
    record.TIMER = timer;
    ASSERT_EQ(engine::DEF.Add(), 0);
    engine::DEF.Close();
  }

  // A failed ASSERT in this helper returns from the helper alone; the test body carries on.
  void StartFrame() {
    ASSERT_TRUE(platform::runtime::StartMain([](const platform::runtime::Parameters&) {
      engine::MainFrame();
    }));
    // Set before the wait, so that TearDown still tries to close a frame whose window came too
    // late.
    frameStarted_ = true;
    ASSERT_TRUE(Eventually([&] { return mirror->Window("P1$APPFRAME").has_value(); }));
  }

  // Sends the request and returns without waiting for the frame to end; without a window nothing
  // is sent.
  void CloseFrame() {
    if (auto frame = mirror->Window("P1$APPFRAME")) {
      platform::windows::SendInput(frame->window.id, platform::windows::UserInput::Close());
    }
    frameStarted_ = false;
  }

  void ChooseMenu(int item) {
    auto frame = mirror->Window("P1$APPFRAME");
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(platform::windows::SendInput(frame->window.id,
                                             platform::windows::UserInput::Choose(item)));
  }

  std::string FrameTitle() {
    auto frame = mirror->Window("P1$APPFRAME");
    return frame ? frame->window.caption : std::string();
  }

  // T cannot be deduced from a lambda, so the caller names it, as in Locked<int>(...). The result
  // is made before the guard lets go.
  template <class T>
  T Locked(const std::function<T()>& read) {
    platform::runtime::LockGuard guard;
    return read();
  }

  TempFolder settings;
  std::shared_ptr<DesktopMirror> mirror;
  std::shared_ptr<platform::windows::ScriptedDialogs> dialogs;

 private:
  bool frameStarted_ = false;
};

}  // namespace testing_support
