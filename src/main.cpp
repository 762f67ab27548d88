// q4spooler: the program's entry. The process's main thread runs the desktop (Qt's widgets and
// event loop); the program's main procedure runs as runtime thread 1. The event loop ends once
// every runtime thread has ended, and the program with it, with exit code 0. SIGTERM, SIGINT
// and SIGHUP close the application frame, as its Exit item does.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/ProgramMain.h"
#include "engine/Tools.h"
#include "platform/qt/DesktopDialogs.h"
#include "platform/qt/DesktopView.h"
#include "platform/qt/ProgramIcons.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/WindowView.h"
#include "setup/DeleteAllSpoolers.h"
#include "setup/SpoolerSetup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("q4spooler"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(platform::qt::IconFor("Printer.ico"));

  auto view = std::make_shared<platform::qt::DesktopView>();
  auto dialogs = std::make_shared<platform::qt::DesktopDialogs>(view->GetDesktop());
  platform::windows::SetWindowView(view);
  platform::windows::SetDialogService(dialogs);
  platform::qt::TerminationSignals terminationSignals([&view, &dialogs] {
    view->GetDesktop().RequestClose();
    dialogs->DismissAll();
  });

  engine::SetToolProcedures(setup::SpoolerSetup, setup::DeleteAllSpoolers);
  if (!platform::runtime::StartMain(engine::ProgramMain)) {
    std::fputs("q4spooler: could not start the main procedure\n", stderr);
    platform::windows::SetDialogService(nullptr);
    platform::windows::SetWindowView(nullptr);
    return 0;
  }
  std::thread watcher([] {
    platform::runtime::WaitForAllThreads();
    QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
  });
  QApplication::exec();
  watcher.join();

  platform::windows::SetDialogService(nullptr);
  platform::windows::SetWindowView(nullptr);
  return 0;
}
