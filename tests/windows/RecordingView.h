// A window view for tests: keeps a copy of everything the window models tell it.
#pragma once

#include <mutex>
#include <vector>

#include "platform/windows/WindowView.h"

namespace windows_test {

namespace win = platform::windows;

// Appends a copy of each notification to a list of its kind, under one mutex, because window
// threads write while the test's thread reads. Order is kept within a list but not between lists.
// Tests get at the lists through Read, which holds the same mutex.
class RecordingView : public win::WindowView {
 public:
  void WindowOpened(const win::WindowSnapshot& snapshot) override {
    std::lock_guard guard(mutex_);
    opened_.push_back(snapshot);
  }
  void WindowChanged(const win::WindowState& state) override {
    std::lock_guard guard(mutex_);
    windowChanges_.push_back(state);
  }
  // The window's id is dropped here and in the other control callbacks, so entries from two
  // windows could not be told apart.
  void ControlChanged(int, const win::ControlState& state) override {
    std::lock_guard guard(mutex_);
    controlChanges_.push_back(state);
  }
  void ControlCreated(int, const win::ControlState& state) override {
    std::lock_guard guard(mutex_);
    created_.push_back(state);
  }
  void ControlDestroyed(int, int controlId) override {
    std::lock_guard guard(mutex_);
    destroyed_.push_back(controlId);
  }
  void WindowClosed(int windowId) override {
    std::lock_guard guard(mutex_);
    closed_.push_back(windowId);
  }
  void RunStandardAction(int, win::StandardAction action) override {
    std::lock_guard guard(mutex_);
    actions_.push_back(action);
  }
  void Play(win::Sound sound) override {
    std::lock_guard guard(mutex_);
    sounds_.push_back(sound);
  }

  // The result is returned by value, so it stays valid after the mutex is released. The function
  // passed in must not call Read or a callback, since the mutex is not recursive.
  template <class F>
  auto Read(F read) {
    std::lock_guard guard(mutex_);
    return read(*this);
  }

  std::vector<win::WindowSnapshot> opened_;
  std::vector<win::WindowState> windowChanges_;
  std::vector<win::ControlState> controlChanges_;
  std::vector<win::ControlState> created_;
  std::vector<int> destroyed_;
  std::vector<int> closed_;
  std::vector<win::StandardAction> actions_;
  std::vector<win::Sound> sounds_;

 private:
  std::mutex mutex_;
};

}  // namespace windows_test
