// q4spooler: the program's entry. The process's main thread runs the desktop (Qt's widgets and
// event loop); the program's main procedure runs as runtime thread 1. The event loop ends once
// every runtime thread has ended, and the program with it, with exit code 0 (1 when the main
// procedure could not start). SIGTERM, SIGINT and SIGHUP close the application frame, as its
// Exit item does.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/JobPreview.h"
#include "engine/ProgramMain.h"
#include "engine/Tools.h"
#include "platform/qt/DesktopDialogs.h"
#include "platform/qt/DesktopView.h"
#include "platform/qt/ImageMeasure.h"
#include "platform/qt/ImageSource.h"
#include "platform/qt/ProgramIcons.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/reports/PageImageMeasure.h"
#include "platform/reports/PageImagePicture.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ImageControl.h"
#include "platform/windows/WindowView.h"
#include "preview/ReportPreview.h"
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

  // The preview's page-image files in image controls: measured from their headers in the dialog
  // units of the desktop's screen (on runtime threads), drawn at the size they are shown.
  namespace reports = platform::reports;
  platform::windows::SetImageMeasure(reports::MeasurePageImages(
      [](const platform::windows::FontSpec& font) {
        const platform::qt::ScreenScale scale = platform::qt::ScaleOf(font);
        return reports::DialogScale{scale.dotsPerInchX, scale.dotsPerInchY, scale.base.x, scale.base.y};
      },
      platform::qt::MeasureImage));
  platform::qt::SetImageLoader([](const std::string& file, QSize shown) -> std::optional<QImage> {
    if (!reports::NamesPageImage(file)) return std::nullopt;
    return reports::RenderPageImage(file, shown);
  });

  platform::qt::TerminationSignals terminationSignals([&view, &dialogs] {
    view->GetDesktop().RequestClose();
    dialogs->DismissAll();
  });

  engine::SetToolProcedures(setup::SpoolerSetup, setup::DeleteAllSpoolers);
  engine::SetPreviewProcedure(preview::ReportPreview);
  if (!platform::runtime::StartMain(engine::ProgramMain)) {
    std::fputs("q4spooler: could not start the main procedure\n", stderr);
    platform::windows::SetDialogService(nullptr);
    platform::windows::SetWindowView(nullptr);
    return EXIT_FAILURE;
  }
  std::thread watcher([] {
    platform::runtime::WaitForAllThreads();
    QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
  });
  QApplication::exec();
  watcher.join();

  platform::qt::SetImageLoader(nullptr);
  platform::windows::SetDialogService(nullptr);
  platform::windows::SetWindowView(nullptr);
  return 0;
}
