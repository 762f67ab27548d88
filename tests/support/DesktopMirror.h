// A window view for program tests: keeps the latest state of every open window, so that a test
// can read titles, status zones, texts and list rows the way a user would see them.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/WindowView.h"

namespace testing_support {

namespace win = platform::windows;

class DesktopMirror : public win::WindowView {
 public:
  void WindowOpened(const win::WindowSnapshot& snapshot) override {
    std::lock_guard guard(mutex_);
    windows_[snapshot.window.id] = snapshot;
  }
  void WindowChanged(const win::WindowState& state) override {
    std::lock_guard guard(mutex_);
    auto found = windows_.find(state.id);
    if (found != windows_.end()) found->second.window = state;
  }
  void ControlChanged(int windowId, const win::ControlState& state) override {
    std::lock_guard guard(mutex_);
    auto found = windows_.find(windowId);
    if (found == windows_.end()) return;
    for (win::ControlState& control : found->second.controls) {
      if (control.id == state.id) control = state;
    }
  }
  void ControlCreated(int windowId, const win::ControlState& state) override {
    std::lock_guard guard(mutex_);
    auto found = windows_.find(windowId);
    if (found != windows_.end()) found->second.controls.push_back(state);
  }
  void ControlDestroyed(int windowId, int controlId) override {
    std::lock_guard guard(mutex_);
    auto found = windows_.find(windowId);
    if (found == windows_.end()) return;
    std::erase_if(found->second.controls,
                  [&](const win::ControlState& control) { return control.id == controlId; });
  }
  void WindowClosed(int windowId) override {
    std::lock_guard guard(mutex_);
    windows_.erase(windowId);
  }
  void RunStandardAction(int, win::StandardAction) override {}
  void Play(win::Sound sound) override {
    std::lock_guard guard(mutex_);
    sounds_.push_back(sound);
  }

  // The open windows built from the definition `name`, in the order they opened.
  std::vector<win::WindowSnapshot> Windows(const std::string& name) {
    std::lock_guard guard(mutex_);
    std::vector<win::WindowSnapshot> found;
    for (const auto& [id, snapshot] : windows_)
      if (snapshot.window.name == name) found.push_back(snapshot);
    return found;
  }
  std::optional<win::WindowSnapshot> Window(const std::string& name) {
    auto found = Windows(name);
    if (found.empty()) return std::nullopt;
    return found.front();
  }
  std::size_t SoundsPlayed() {
    std::lock_guard guard(mutex_);
    return sounds_.size();
  }

  // A control of a snapshot by its field number (menu items: negative numbers).
  static const win::ControlState* Control(const win::WindowSnapshot& snapshot, int number) {
    for (const win::ControlState& control : snapshot.controls)
      if (control.number == number) return &control;
    return nullptr;
  }

 private:
  std::mutex mutex_;
  std::map<int, win::WindowSnapshot> windows_;
  std::vector<win::Sound> sounds_;
};

// Polls `condition` every 10 ms for up to `seconds`.
template <class Condition>
bool Eventually(Condition condition, double seconds = 10.0) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

}  // namespace testing_support
