// Test support for the window engine: windows run on real runtime threads, with their events
// logged, while the test plays the user from its own thread.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/windows/DefinitionLoader.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ImageControl.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowError.h"
#include "platform/windows/WindowView.h"
#include "runtime/RuntimeFixture.h"

namespace windows_test {

namespace rt = platform::runtime;
namespace win = platform::windows;

// The one window of a test module's text.
inline win::WindowDefinition Definition(const std::string& text) {
  std::vector<win::WindowDefinition> windows = win::LoadWindowDefinitions("test$module", text);
  if (windows.size() != 1) throw std::logic_error("a test module holds one window");
  return windows.front();
}

// Runs `check` under the runtime lock, from the test's thread.
template <class F>
auto Locked(F check) {
  rt::LockGuard guard;
  return check();
}

// Polls `condition` under the runtime lock for up to ten seconds.
inline bool Eventually(const std::function<bool()>& condition) {
  return runtime_test::EventuallyTrue([&] { return Locked(condition); });
}

// One window run by a procedure on its own runtime thread. Everything but windowId is read and
// written under the runtime lock.
struct WindowRun {
  std::function<void(win::Window&)> setUp;                    // before Open (bindings)
  std::function<void(win::Window&, const win::Event&)> handle;  // each event after it is logged
  std::atomic<int> windowId{0};
  int thread = 0;
  win::Window* window = nullptr;  // while the loop runs
  std::vector<win::Event> events;
  bool ended = false;

  std::size_t Count(win::EventKind kind) const {
    std::size_t n = 0;
    for (const win::Event& event : events) n += event.kind == kind ? 1 : 0;
    return n;
  }
};

class WindowTest : public runtime_test::RuntimeTest {
 protected:
  using Handler = std::function<void(win::Window&, const win::Event&)>;
  using SetUp = std::function<void(win::Window&)>;

  // Starts a runtime thread that builds the window, lets `setUp` bind it, opens it and runs its
  // loop to the end, logging every event and handing it to `handle`.
  WindowRun& Run(const win::WindowDefinition& definition, Handler handle = {}, SetUp setUp = {}) {
    WindowRun& run = runs_.emplace_back();
    run.handle = std::move(handle);
    run.setUp = std::move(setUp);
    run.thread = rt::Start(
        [&run, definition](const rt::Parameters&) {
          win::Window window(definition);
          if (run.setUp) run.setUp(window);
          window.Open();
          run.window = &window;
          run.windowId = window.Id();
          while (auto event = window.Accept()) {
            run.events.push_back(*event);
            if (run.handle) run.handle(window, *event);
          }
          run.window = nullptr;
          run.ended = true;
        },
        35000);
    EXPECT_NE(run.thread, 0) << "the window's thread did not start";
    EXPECT_TRUE(runtime_test::EventuallyTrue([&run] { return run.windowId.load() != 0; }))
        << "the window did not open";
    return run;
  }

  // Sends input as the view would, then waits until the window has handled it.
  void Send(WindowRun& run, const win::UserInput& input, std::size_t eventsAfter) {
    ASSERT_TRUE(win::SendInput(run.windowId, input));
    ASSERT_TRUE(Eventually([&] { return run.events.size() >= eventsAfter; }))
        << "got " << Locked([&] { return run.events.size(); }) << " events, expected " << eventsAfter;
  }

  // State shared with window threads: it lives until the windows have closed, after the test
  // body's own locals are gone.
  template <class T, class... Args>
  T& Own(Args&&... args) {
    auto owned = std::make_shared<T>(std::forward<Args>(args)...);
    T& reference = *owned;
    owned_.push_back(std::move(owned));
    return reference;
  }

  void TearDown() override {
    for (WindowRun& run : runs_) {
      if (run.windowId != 0) win::SendInput(run.windowId, win::UserInput::Close());
    }
    RuntimeTest::TearDown();
    win::SetWindowView(nullptr);
    win::SetDialogService(nullptr);
    win::SetImageMeasure(nullptr);
  }

 private:
  std::deque<WindowRun> runs_;
  std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace windows_test
