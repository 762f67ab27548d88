// The Qt view of the window models: implements windows::WindowView for the desktop.
//
// The model calls it from runtime threads, holding the runtime lock, with copies of its state;
// each call queues the change to the desktop's thread (the one that made the view and runs Qt's
// event loop) and returns at once, so no runtime thread ever waits for the desktop. There the
// Desktop mirrors every window as widgets; what the user does goes back with SendInput. The view
// never calls the model.
//
// Making the view also installs the engine's picture measure (image sizes in dialog units) and
// listens to the drag-full-windows option; destroying it removes both.
#pragma once

#include "platform/qt/Desktop.h"
#include "platform/windows/WindowView.h"

namespace platform::qt {

class DesktopView : public windows::WindowView {
 public:
  // On the desktop's thread, after the QApplication has been made.
  DesktopView();
  ~DesktopView() override;
  DesktopView(const DesktopView&) = delete;
  DesktopView& operator=(const DesktopView&) = delete;

  // The desktop's side; use it on the desktop's thread only.
  Desktop& GetDesktop() const { return *desktop_; }

  void WindowOpened(const windows::WindowSnapshot& snapshot) override;
  void WindowChanged(const windows::WindowState& state) override;
  void ControlChanged(int windowId, const windows::ControlState& state) override;
  void ControlCreated(int windowId, const windows::ControlState& state) override;
  void ControlDestroyed(int windowId, int controlId) override;
  void WindowClosed(int windowId) override;
  void RunStandardAction(int windowId, windows::StandardAction action) override;
  void Play(windows::Sound sound) override;

 private:
  template <class Change>
  void Queue(Change change);

  Desktop* desktop_;
};

}  // namespace platform::qt
