// Runs the setup and delete-all windows for real on runtime threads, against settings files in
// a fresh folder, a filled paper table, a folder printing system with two printers, scripted
// dialogs and a desktop mirror that shows what the user would see.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/Tools.h"
#include "platform/printing/FolderBackend.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/runtime/Runtime.h"
#include "setup/DeleteAllSpoolers.h"
#include "setup/SpoolerSetup.h"
#include "support/ProgramFixture.h"

namespace setup_test {

namespace win = platform::windows;
namespace printing = platform::printing;
using testing_support::DesktopMirror;
using testing_support::Eventually;

struct PaperRow {
  std::int32_t type;
  std::string name;
  std::int32_t width;
  std::int32_t height;
};

// Letter, A4, a name longer than a settings record holds, and the custom size.
inline const std::vector<PaperRow> kPapers = {
    {1, "Letter 8 1/2 x 11 in", 2159, 2794},
    {9, "A4 210 x 297 mm", 2100, 2970},
    {70, "A6 105 x 148 mm with a long name", 1050, 1480},
    {256, "User Defined Size", 1111, 2222},
};

// A definition as the tests store it directly.
struct StoredDefinition {
  std::int32_t id = 0;
  std::string printer;
  std::string folder;
  std::string extension;
  std::int32_t timer = 100;
  std::uint8_t useDefault = 0;
  std::string lastFooterImage{};  // an initialiser, so that lists may leave it out
};

class SetupFixture : public testing_support::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    printing::PrinterDefaults laser;
    laser.settings = {.copies = 1, .duplex = 2, .resolution = 600, .yResolution = 600, .color = 2};
    laser.paper = 9;
    printing::PrinterDefaults dots;
    dots.settings = {.copies = 1, .duplex = 0, .resolution = 240, .yResolution = 144, .color = 1};
    dots.paper = 1;
    printing::SetBackend(std::make_unique<printing::FolderBackend>(
        settings / "printed",
        std::vector<printing::FolderPrinter>{{"Colour Laser", laser}, {"Dot Matrix", dots}},
        "Colour Laser"));
    engine::SetToolProcedures(setup::SpoolerSetup, setup::DeleteAllSpoolers);
  }

  void TearDown() override {
    CloseWindow("P8$WINDOW", 108);
    ProgramFixture::TearDown();
    engine::SetToolProcedures({}, {});
    printing::SetBackend(nullptr);
  }

  // The paper table with the given rows (none: an empty table).
  void WritePaperTable(const std::vector<PaperRow>& rows = kPapers) {
    platform::runtime::LockGuard guard;
    ASSERT_EQ(engine::PAP.Create(), 0);
    ASSERT_EQ(engine::PAP.Open(), 0);
    for (const PaperRow& row : rows) {
      engine::PAP.ClearBuffer();
      engine::PapRecord& paper = engine::PAP.Record();
      paper.PAPERTYPE = row.type;
      paper.PAPERNAME = row.name;
      paper.WIDTH = row.width;
      paper.HEIGHT = row.height;
      ASSERT_EQ(engine::PAP.Add(), 0);
    }
    engine::PAP.Close();
  }

  void Store(const StoredDefinition& d) {
    platform::runtime::LockGuard guard;
    if (!std::filesystem::exists(settings / "spr-def.tps")) {
      ASSERT_EQ(engine::DEF.Create(), 0);
    }
    ASSERT_EQ(engine::DEF.Open(), 0);
    engine::DEF.ClearBuffer();
    engine::DefRecord& record = engine::DEF.Record();
    record.RECORDID = d.id;
    record.PRINTERNAME = d.printer;
    record.SPOOLERPATH = d.folder;
    record.FILEEXTENSION = d.extension;
    record.TIMER = d.timer;
    record.USEDEFAULT = d.useDefault;
    record.DOCUMENTLASTFOOTERIMAGE = d.lastFooterImage;
    ASSERT_EQ(engine::DEF.Add(), 0);
    engine::DEF.Close();
  }

  // The stored definitions, in record-id order.
  std::vector<engine::DefRecord> Definitions() {
    platform::runtime::LockGuard guard;
    std::vector<engine::DefRecord> found;
    if (engine::DEFA.Open() != 0) return found;
    engine::DEFA.ClearBuffer();
    if (engine::DEFA.Set(engine::DEFAULTKEY) == 0) {
      while (engine::DEFA.Next() == 0) found.push_back(engine::DEFA.Record());
    }
    engine::DEFA.Close();
    return found;
  }

  std::optional<engine::SetRecord> Settings(std::int32_t id) {
    platform::runtime::LockGuard guard;
    if (engine::SET.Open() != 0) return std::nullopt;
    engine::SET.ClearBuffer();
    engine::SET.Record().RECORDIDLINK = id;
    std::optional<engine::SetRecord> found;
    if (engine::SET.Get(engine::RECORDIDLINKKEY) == 0) found = engine::SET.Record();
    engine::SET.Close();
    return found;
  }

  std::int64_t SettingsCount() {
    platform::runtime::LockGuard guard;
    if (engine::SET.Open() != 0) return -1;
    const std::int64_t count = engine::SET.Records();
    engine::SET.Close();
    return count;
  }

  // Starts the setup window on a thread of its own, as the frame's menu does, and waits until
  // its first refresh has shown the position text.
  void OpenSetup() {
    ASSERT_NE(platform::runtime::Start(setup::SpoolerSetup, 25000), 0);
    ASSERT_TRUE(Eventually([&] {
      const std::string position = Text(kSetup, 102);
      return position.starts_with("Spooler ") && position != "Spooler Record";
    })) << "the setup window did not open";
    setupId_ = mirror->Window(kSetup)->window.id;
  }

  void CloseSetup() {
    CloseWindow(kSetup, 108);
    ASSERT_TRUE(Eventually([&] { return !mirror->Window(kSetup).has_value(); }));
    ASSERT_TRUE(Eventually([&] { return Locked<int>([] { return engine::Shared().SetupOpen; }) == 0; }));
  }

  void CloseWindow(const char* name, int closeButton) {
    if (auto window = mirror->Window(name)) {
      (void)win::SendInput(window->window.id, win::UserInput::Choose(closeButton));
      Eventually([&] { return !mirror->Window(name).has_value(); });
    }
  }

  // Plays the user's input on the setup window. A window takes no input while one of its
  // dialogs or boxes is still open, so the input waits, as a user would, until it is taken.
  void Send(const win::UserInput& input) {
    ASSERT_TRUE(Eventually([&] { return win::SendInput(setupId_, input); })) << "the setup window takes no input";
  }
  void Choose(int field) { ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::Choose(field))); }
  void Type(int field, const std::string& text) { ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::Type(field, text))); }

  // Waits until the setup window has handled everything sent so far: moves the focus between
  // two buttons, which no handler answers, and waits for the mirror to show it.
  void Settle() {
    settleOn_ = settleOn_ == 103 ? 105 : 103;
    ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::Focus(settleOn_)));
    ASSERT_TRUE(Eventually([&] { return FocusOf(kSetup) == settleOn_; })) << "the setup window did not settle";
  }

  std::string Text(const char* window, int field) {
    auto snapshot = mirror->Window(window);
    if (!snapshot) return {};
    const win::ControlState* control = DesktopMirror::Control(*snapshot, field);
    return control ? control->screenText : std::string();
  }
  // A bound control's text without the blanks its picture pads it with.
  std::string Shown(int field) {
    std::string text = Text(kSetup, field);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  std::optional<win::ControlState> ControlOf(const char* window, int field) {
    auto snapshot = mirror->Window(window);
    if (!snapshot) return std::nullopt;
    const win::ControlState* control = DesktopMirror::Control(*snapshot, field);
    if (!control) return std::nullopt;
    return *control;
  }
  bool Checked(int field) { return ControlOf(kSetup, field).value_or(win::ControlState{}).checked; }
  int FocusOf(const char* window) {
    auto snapshot = mirror->Window(window);
    if (!snapshot) return 0;
    for (const win::ControlState& control : snapshot->controls)
      if (control.id == snapshot->window.focus) return control.number;
    return 0;
  }
  std::string Position() { return Text(kSetup, 102); }
  bool PositionIs(const std::string& expected) {
    return Eventually([&] { return Position() == expected; });
  }

  static constexpr const char* kSetup = "P8$WINDOW";
  static constexpr const char* kDeleteAll = "P18$WINDOW";

 private:
  int setupId_ = 0;
  int settleOn_ = 0;
};

}  // namespace setup_test
