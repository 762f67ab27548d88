// The setup window driven by the keyboard as a user drives it: values typed and saved with the
// accelerators (also with no Tab between the typing and Alt+S), its three tabs, New and Delete
// with their message boxes, keys typed while a box is open, and each way of closing it (Close
// by its accelerator, by the button, by the MDI close box), after which the program must stay
// idle and answering; a job's box that opens while the user types here does not take the keys.
// What the window showed must be what spr-def.tps holds.
//
// The window opens with the focus on the printer button; the Tab order follows the field order
// (printer button, Preview, folder, folder button, Timer, File Extension, ...; before the printer
// button the tab bar, before it the bottom row from Close back to <<).
#include <chrono>
#include <fstream>
#include <thread>

#include "desktop/DesktopWalk.h"

namespace desktop_test {
namespace {

class SetupWalk : public DesktopWalk {
 protected:
  void SetUp() override {
    DesktopWalk::SetUp();
    WriteDefinition(work.Path(), {.id = 1, .printer = "PDF", .timer = 150});
    Start();
  }

  Check Timer(const std::string& expected) {
    return Stored("spr-def.tps", "select TIMER from records where RECORDID = 1", expected);
  }
  Check Definitions(const std::string& expected) {
    return Stored("spr-def.tps", "select count(*) from records", expected);
  }
  // The box is shown and the frame (with the setup window in it) keeps the focus.
  Check ShownWithoutTheFocus(const std::string& title) {
    return [this, title]() -> std::string {
      const auto box = x.WindowsTitled(title);
      if (box.empty()) return "no window \"" + title + "\" is shown";
      if (x.ActiveWindow() == box.front()) return "\"" + title + "\" took the focus";
      if (x.ActiveWindow() != Frame()) return "the frame lost the focus";
      return "";
    };
  }
};

const std::string kOpenSetup = "alt+t Return";

TEST_F(SetupWalk, TypedValuesAreStoredAndKeysTypedUnderABoxStayOut) {
  const auto frame = FrameOwner();
  Walk({
      {"open Tools > Spooler Setup", Keys(kOpenSetup), All({MdiAreaChanged(), ChildInsideFrame()})},
      {"Timer 300, Tab, Alt+S", TypeThen("Tab Tab Tab Tab ctrl+a", "300", "Tab alt+s"), Timer("300")},
      {"Timer 400 and Alt+S with no Tab", TypeThen("shift+Tab ctrl+a", "400", "alt+s"), Timer("400")},
      {"Timer 50 and Alt+S: the Save error box over the frame", TypeThen("ctrl+a", "50", "alt+s"),
       All({DialogOver("Save error", frame), Timer("400")})},
      {"keys typed while the box is open, then Return", TypeThen("", "9999", "Return"),
       All({WindowClosed("Save error"), Timer("400")})},
      {"Alt+S again: the timer still holds 50 and is refused", Keys("alt+s"),
       All({DialogOver("Save error", frame), Timer("400")})},
      {"the box closed by Alt+F4", Keys("alt+F4"), All({WindowClosed("Save error"), Timer("400")})},
      {"Timer 250 typed into the selected entry and saved", TypeThen("ctrl+a", "250", "alt+s"), Timer("250")},
      {"File Extension typed in lower case is stored in upper case", TypeThen("Tab ctrl+a", "log", "alt+s"),
       Stored("spr-def.tps", "select TIMER, FILEEXTENSION, PRINTERNAME from records", "250|LOG|PDF")},
  });
  ExpectSigtermEndsNormally();
}

TEST_F(SetupWalk, TabsNewAndDeleteWithTheirBoxes) {
  const auto frame = FrameOwner();
  Walk({
      {"open Tools > Spooler Setup", Keys(kOpenSetup), All({MdiAreaChanged(), ChildInsideFrame()})},
      {"tab Spooler Settings", Keys("shift+Tab"), nullptr},
      {"tab Advanced Control", Keys("Right"), MdiAreaChanged()},
      {"tab Advanced Control +", Keys("Right"), MdiAreaChanged()},
      {"back to the first tab", Keys("Left Left"), MdiAreaChanged()},
      {"New (Alt+N) stores a second definition", Keys("alt+n"), Definitions("2")},
      {"Delete (Shift+Tab from the tab bar to it, Space) asks",
       Keys("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space"), DialogOver("Delete Spooler", frame)},
      {"No (Return, the default) keeps the definition", Keys("Return"),
       All({WindowClosed("Delete Spooler"), Definitions("2")})},
      {"Delete again", Keys("space"), DialogOver("Delete Spooler", frame)},
      {"Yes (Alt+Y) deletes it", Keys("alt+y"), All({WindowClosed("Delete Spooler"), Definitions("1")})},
      {"Delete of the only definition", Keys("space"), DialogOver("Delete Spooler", frame)},
      {"Yes: the refusal box", Keys("alt+y"), DialogOver("Spooler Deletion", frame)},
      {"the refusal answered with Return", Keys("Return"),
       All({WindowClosed("Spooler Deletion"), Definitions("1")})},
  });
  ExpectSigtermEndsNormally();
}

// A job printer's box is background work: it must not take the keys the user types into the
// setup window, or a stray Return would answer it unseen (and an empty job's file would go).
TEST_F(SetupWalk, AJobsBoxShowsWithoutTheKeysTypedIntoTheSetup) {
  const fs::path empty = Jobs() / "EMPTY.TXT";
  Walk({
      {"open Tools > Spooler Setup and go to the Timer", [&] { x.Keys(kOpenSetup + " Tab Tab Tab Tab"); },
       All({MdiAreaChanged(), ChildInsideFrame()})},
      {"an empty job file: its box shows without the focus", [&] { std::ofstream(empty, std::ios::binary).flush(); },
       All({ShownWithoutTheFocus("Spooler Error"), FileExists(empty, true)}), false, 40},
      {"a Timer and Return typed into the setup do not answer it",
       [&] {
         x.Keys("ctrl+a");
         x.Type("200");
         x.Keys("Return");
         std::this_thread::sleep_for(std::chrono::seconds(2));  // time for a stray key to arrive
       },
       All({ShownWithoutTheFocus("Spooler Error"), FileExists(empty, true)})},
      {"the box activated and answered: the empty file goes",
       [&] {
         const auto box = x.WindowsTitled("Spooler Error");
         if (!box.empty()) x.Run("xdotool windowactivate --sync " + std::to_string(box.front()) + " key Return");
       },
       All({WindowClosed("Spooler Error"), FileExists(empty, false)})},
  });
  ExpectSigtermEndsNormally();
}

TEST_F(SetupWalk, EveryWayOfClosingItLeavesTheProgramAnswering) {
  Walk({
      {"open Tools > Spooler Setup", Keys(kOpenSetup), All({MdiAreaChanged(), ChildInsideFrame()})},
      {"Close (Alt+C)", Keys("alt+c"), MdiAreaChanged()},
      {"open the setup again", Keys(kOpenSetup), MdiAreaChanged()},
      {"the Close button (Shift+Tab to it, Space)", Keys("shift+Tab shift+Tab space"), MdiAreaChanged()},
      {"open the setup once more", Keys(kOpenSetup), MdiAreaChanged()},
      {"the setup's close box", ClickChildCloseBox(), MdiAreaChanged()},
      {"Spooler Setup can be opened after all three", Keys(kOpenSetup), MdiAreaChanged()},
  });
  ExpectSigtermEndsNormally();
}

}  // namespace
}  // namespace desktop_test
