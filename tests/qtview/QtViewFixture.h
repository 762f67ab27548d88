// Test support for the desktop view: one QApplication for the whole test program (offscreen),
// a DesktopView and DesktopDialogs installed for each test, windows run on real runtime threads
// (WindowTest), and waits that keep Qt's event loop turning while they poll.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/qt/DesktopDialogs.h"
#include "platform/qt/DesktopView.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/WindowView.h"
#include "windows/WindowTestSupport.h"

namespace qtview_test {

using namespace windows_test;
namespace qt = platform::qt;

// Turns Qt's event loop until `condition` holds, ten seconds at most.
inline bool Until(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 10000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The visible message box showing `text`, once one shows; else nullptr.
inline QMessageBox* ShownBox(const QString& text) {
  QMessageBox* found = nullptr;
  Until([&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box != nullptr && box->isVisible() && box->text() == text) found = box;
    }
    return found != nullptr;
  });
  return found;
}

class QtViewTest : public WindowTest {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_qtview";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the test program
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void SetUp() override {
    view_ = std::make_shared<qt::DesktopView>();
    dialogs_ = std::make_shared<qt::DesktopDialogs>(view_->GetDesktop());
    win::SetWindowView(view_);
    win::SetDialogService(dialogs_);
  }

  void TearDown() override {
    WindowTest::TearDown();
    QApplication::processEvents();
    dialogs_.reset();
    view_.reset();
    QApplication::processEvents();
  }

  qt::Desktop& Desktop() { return view_->GetDesktop(); }

  // The desktop window of a run's window, once the view has it.
  QWidget* WidgetOf(WindowRun& run) {
    QWidget* widget = nullptr;
    Until([&] { return (widget = Desktop().WindowWidget(run.windowId)) != nullptr; });
    return widget;
  }

  template <class T>
  static T* Find(QWidget* within, const char* name) {
    return within == nullptr ? nullptr : within->findChild<T*>(QString::fromLatin1(name));
  }

  std::shared_ptr<qt::DesktopView> view_;
  std::shared_ptr<qt::DesktopDialogs> dialogs_;
};

}  // namespace qtview_test
