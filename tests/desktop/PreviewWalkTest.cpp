// The print preview of a three-page job, run by an ordinary user account: it opens maximised,
// its jump and display dialogs open over it (owned by it, inside it, above it) and take typed
// values, a click on the preview while a dialog is open is not replayed afterwards, its menus
// answer, and each way of leaving it does what it says: File > Exit and the close box drop the
// pages, File > Print and the Print button print them; the job file is deleted either way.
#include <fstream>

#include "desktop/DesktopWalk.h"

namespace desktop_test {
namespace {

const std::string kPreview = "Report Preview";
const std::string kJump = "Jump to a Report Page";
const std::string kLayout = "Change the Report Display";

class PreviewWalk : public DesktopWalk {
 protected:
  void WriteJob(const std::string& name) {
    std::ofstream(Jobs() / name, std::ios::binary)
        << "Preview page one " << token << "\x1b" "FF\r\nPreview page two\x1b" "FF\r\nPreview page three\r\n";
    user->Own(Jobs() / name);
  }
  // Printouts of this run that the PDF queue has written into the account's home.
  int Printouts() const { return user->Printouts(token); }
  Check PrintoutsAre(const int* expected) {
    return [this, expected] {
      const int got = Printouts();
      return got == *expected ? "" : "printouts in ~/PDF: got " + std::to_string(got) + ", expected " + std::to_string(*expected);
    };
  }
  Check PreviewMaximised() {
    return [this]() -> std::string {
      const auto ids = x.WindowsTitled(kPreview);
      if (ids.empty()) return "no window \"" + kPreview + "\" is shown";
      const Rect shown = x.Geometry(ids.front());
      const Rect screen{0, 0, XSession::kScreenWidth, XSession::kScreenHeight};
      if (!screen.Contains(shown)) return "the preview at " + shown.Text() + " is not inside the screen";
      if (!x.IsMaximised(ids.front()))
        return "the preview at " + shown.Text() + " is not maximised (_NET_WM_STATE: " +
               Trimmed(x.Run("xprop -id " + std::to_string(ids.front()) + " _NET_WM_STATE")) + ")";
      return "";
    };
  }

  // The toolbar's Print button: below the menu bar at the left of the preview's client area.
  // The walk presses it once with no dialog open, which shows that this is where it lies.
  std::function<void()> ClickPrintButton() {
    return [this] {
      const auto ids = x.WindowsTitled(kPreview);
      if (ids.empty()) return;
      const Rect client = x.Geometry(ids.front());
      x.Click(client.x + 24, client.y + 42);
    };
  }

  std::optional<UserAccount> user = UserAccount::Ordinary("harness-preview");
  const std::string token = RunToken();
};

TEST_F(PreviewWalk, DialogsOpenOverTheMaximisedPreviewAndEachWayOutDoesWhatItSays) {
  ASSERT_TRUE(user.has_value()) << "could not make the account harness-preview (useradd)";
  ASSERT_NE(std::getenv("CUPS_SERVER"), nullptr) << "CUPS_SERVER names no test print server";
  WriteDefinition(work.Path(), {.id = 1, .printer = "PDF", .timer = 100, .preview = true});
  Start(user);
  int printouts = Printouts();
  const auto preview = Owner(kPreview);
  const bool covered = true;
  const fs::path job = Jobs() / "REPORT.TXT";

  Walk({
      {"a job with preview on opens the preview maximised", [&] { WriteJob("REPORT.TXT"); }, PreviewMaximised(),
       covered, 90},
      {"Page Down and Page Up", Keys("Next Prior"), PreviewMaximised(), covered},
      {"View > Jump to a page", Keys("alt+v j"), DialogOver(kJump, preview), covered},
      {"a click on the preview's Print button while the dialog is open", ClickPrintButton(),
       All({DialogOver(kJump, preview), PrintoutsAre(&printouts)}), covered},
      {"page 2 typed, Return: the click is not replayed",
       [&] {
         // As a user would, give the dialog the focus first (a click on its title bar).
         if (const auto jump = x.WindowsTitled(kJump); !jump.empty()) {
           const Rect box = x.Geometry(jump.front());
           x.Click(box.x + box.width / 2, box.y - 8);
         }
         x.Keys("ctrl+a");
         x.Type("2");
         x.Keys("Return");
         std::this_thread::sleep_for(std::chrono::seconds(2));  // time for a replayed click to land
       },
       All({WindowClosed(kJump),
            [this] {
              return x.WindowsTitled(kPreview).empty()
                         ? "the preview closed once the dialog had gone: the click on Print was replayed"
                         : std::string();
            },
            PreviewMaximised(), PrintoutsAre(&printouts)}),
       covered},
      {"jump again and Cancel (Tab, Tab, Space)", Keys("alt+v j"), DialogOver(kJump, preview), covered},
      {"Cancel", Keys("Tab Tab space"), All({WindowClosed(kJump), PreviewMaximised()}), covered},
      {"View > Change Display", Keys("alt+v c"), DialogOver(kLayout, preview), covered},
      {"2 across typed, Return", TypeThen("ctrl+a", "2", "Return"), All({WindowClosed(kLayout), PreviewMaximised()}),
       covered},
      {"Zoom > Page Width", Keys("alt+z w"), PreviewMaximised(), covered},
      {"Zoom > No Zoom", Keys("alt+z z"), PreviewMaximised(), covered},
      {"File > Exit drops the pages", Keys("alt+f x"),
       All({WindowClosed(kPreview), FileExists(job, false), PrintoutsAre(&printouts)})},
      {"the next job's preview", [&] { WriteJob("REPORT.TXT"); }, PreviewMaximised(), covered, 90},
      {"File > Print prints the pages",
       [&] {
         x.Keys("alt+f p");
         ++printouts;
       },
       All({WindowClosed(kPreview), FileExists(job, false), PrintoutsAre(&printouts)}), false, 90},
      {"another job's preview", [&] { WriteJob("REPORT.TXT"); }, PreviewMaximised(), covered, 90},
      {"the toolbar's Print button prints the pages",
       [&] {
         ClickPrintButton()();
         ++printouts;
       },
       All({WindowClosed(kPreview), FileExists(job, false), PrintoutsAre(&printouts)}), false, 90},
      {"a third job's preview", [&] { WriteJob("REPORT.TXT"); }, PreviewMaximised(), covered, 90},
      {"the close box drops the pages", [&] {
         if (const auto shown = preview()) x.ClickCloseBox(*shown);
       },
       All({WindowClosed(kPreview), FileExists(job, false), PrintoutsAre(&printouts)})},
  });
  ExpectSigtermEndsNormally();
}

}  // namespace
}  // namespace desktop_test
