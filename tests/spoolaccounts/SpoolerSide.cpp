/*
 * Runs the spooler's windows and printing offscreen and answers a test over standard input and
 * output. It stores the definitions passed as arguments, then starts one window per definition,
 * each through the runtime with its own number. The windows show themselves in one shared
 * in-memory mirror, and both the readiness check and the row listing read that mirror. File names,
 * mirror, dialogs and printing backend are set before the first window starts, and on a normal end
 * they are removed only after the threads have finished.
 */
#include "spoolaccounts/SpoolerSide.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/SpoolerWindow.h"
#include "engine/StartSpoolers.h"
#include "platform/printing/FolderBackend.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ScriptedDialogs.h"
#include "platform/windows/UserInput.h"
#include "platform/windows/Window.h"
#include "setup/NewDefinition.h"
#include "support/DesktopMirror.h"

namespace accounts_test {

namespace {

constexpr int kListField = 10;

// Record ids count up from 1 in argument order, so the nth definition belongs to window n. Each
// one gets a DEF record and a SET record tied to it by RECORDIDLINK. The first file call that
// returns nonzero ends the work with false, which becomes exit code 3.
bool StoreDefinitions(const std::vector<std::string>& definitions) {
  platform::runtime::LockGuard guard;
  if (engine::DEF.Create() != 0 || engine::SET.Create() != 0) return false;
  if (engine::DEF.Open() != 0 || engine::SET.Open() != 0) return false;
  std::int32_t id = 0;
  for (const std::string& definition : definitions) {
    // Only the first bar splits: "/x/open|t?t" gives the folder "/x/open" and the extension "t?t".
    const std::size_t bar = definition.find('|');
    engine::DEF.ClearBuffer();
    engine::DefRecord& record = engine::DEF.Record();
    record.RECORDID = ++id;
    record.PRINTERNAME = "Laser";
    record.SPOOLERPATH = definition.substr(0, bar);
    record.FILEEXTENSION = definition.substr(bar + 1);
    record.TIMER = 10;
    if (engine::DEF.Add() != 0) return false;
    engine::SET.ClearBuffer();
    engine::SetRecord& set = engine::SET.Record();
    set.RECORDIDLINK = id;
    set.PAPERTYPE = 9;
    setup::FillDefaultPrintSettings(set);
    if (engine::SET.Add() != 0) return false;
  }
  engine::DEF.Close();
  engine::SET.Close();
  return true;
}

}  // namespace

int RunSpoolerSide(int argc, char** argv) {
  if (argc < 5) return 2;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt sees only the program name, so the switch and folders are not read as its options. It keeps
  // a reference to this count, which therefore must outlive the application object.
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  const std::string settings = argv[2];
  const std::string output = argv[3];
  const std::vector<std::string> definitions(argv + 4, argv + argc);

  engine::Shared().DefFileName = settings + "/spr-def.tps";
  engine::Shared().SetFileName = settings + "/spr-set.tps";
  engine::Shared().PapFileName = settings + "/spr-pap.tps";
  auto mirror = std::make_shared<testing_support::DesktopMirror>();
  auto dialogs = std::make_shared<platform::windows::ScriptedDialogs>();
  for (int i = 0; i < 1000; ++i) dialogs->AnswerMessage(platform::windows::buttons::kOk);
  platform::windows::SetWindowView(mirror);
  platform::windows::SetDialogService(dialogs);
  platform::printing::SetBackend(std::make_unique<platform::printing::FolderBackend>(
      output, std::vector<std::string>{"Laser"}, "Laser"));
  if (!StoreDefinitions(definitions)) return 3;

  // The count is raised under the lock, and the inner block releases the lock before Start is
  // called. A zero from Start means that no thread began.
  for (std::size_t n = 1; n <= definitions.size(); ++n) {
    {
      platform::runtime::LockGuard guard;
      ++engine::Shared().SpoolerCount;
    }
    const std::string number = std::to_string(n);
    if (platform::runtime::Start(engine::SpoolerWindow, engine::kSpoolerStack, {number, number}) == 0)
      return 4;
  }
  auto listing = [&] {
    std::vector<std::string> rows;
    for (const auto& window : mirror->Windows("P1$WINDOW")) {
      // The number is what follows the last space: "Spooler 3" gives "3".
      const std::string number = window.window.caption.substr(window.window.caption.rfind(' ') + 1);
      const auto* list = testing_support::DesktopMirror::Control(window, kListField);
      if (list == nullptr) continue;
      for (const auto& row : list->rows) rows.push_back(number + "|" + row.at(0) + "|" + row.at(3));
    }
    return rows;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A window counts as refreshed once its caption begins with "Spooler "; fewer windows than
  // definitions means some have yet to open.
  auto allRefreshed = [&] {
    const auto windows = mirror->Windows("P1$WINDOW");
    if (windows.size() < definitions.size()) return false;
    for (const auto& window : windows)
      if (window.window.caption.rfind("Spooler ", 0) != 0) return false;
    return true;
  };
  while (!allRefreshed()) {
    if (std::chrono::steady_clock::now() > deadline) return 5;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a refresh or two
  std::cout << "ready" << std::endl;

  std::string command;
  // End of input also leaves the loop, so the windows close even if the test goes away without
  // "quit".
  while (std::getline(std::cin, command) && command != "quit") {
    if (command == "rows") {
      for (const std::string& row : listing()) std::cout << row << "\n";
      std::cout << "end" << std::endl;
    }
  }
  // Close is only sent as input here; the wait below lets the windows finish while their mirror,
  // dialogs and backend still exist.
  for (const auto& window : mirror->Windows("P1$WINDOW"))
    platform::windows::SendInput(window.window.id, platform::windows::UserInput::Close());
  platform::runtime::WaitForAllThreads();
  platform::windows::SetWindowView(nullptr);
  platform::windows::SetDialogService(nullptr);
  platform::printing::SetBackend(nullptr);
  return 0;
}

}  // namespace accounts_test
