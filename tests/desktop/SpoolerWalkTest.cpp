// A spooler window run by an ordinary user account: it prints a job written into C:\QVSPOOL
// (the user's $HOME/QVSPOOL) on the test print server's PDF queue and deletes the file; the
// frame's File menu pauses, resumes, closes and restarts it; its close box closes it.
#include <fstream>

#include "desktop/DesktopWalk.h"

namespace desktop_test {
namespace {

class SpoolerWalk : public DesktopWalk {
 protected:
  void WriteJob(const std::string& name) {
    std::ofstream(Jobs() / name, std::ios::binary) << "Invoice for the desktop walk " << token << "\r\nLine two\r\n";
    user->Own(Jobs() / name);
  }
  // Printouts of this run that the PDF queue has written into the account's home.
  int Printouts() const { return user->Printouts(token); }
  Check PrintoutsReach(int* expected) {
    return [this, expected] {
      const int got = Printouts();
      return got >= *expected ? "" : "printouts in ~/PDF: got " + std::to_string(got) + ", expected " + std::to_string(*expected);
    };
  }

  std::optional<UserAccount> user = UserAccount::Ordinary("harness-spooler");
  const std::string token = RunToken();
};

TEST_F(SpoolerWalk, PrintsPausesClosesAndRestartsAsAnOrdinaryUser) {
  ASSERT_TRUE(user.has_value()) << "could not make the account harness-spooler (useradd)";
  ASSERT_NE(std::getenv("CUPS_SERVER"), nullptr) << "CUPS_SERVER names no test print server";
  WriteDefinition(work.Path(), {.id = 1, .printer = "PDF", .timer = 100});
  Start(user);
  int printouts = Printouts();

  Walk({
      {"frame shows one active spooler", nullptr, All({FrameTitle(kActiveTitle), ChildInsideFrame()})},
      {"a job is printed and its file deleted",
       [&] {
         WriteJob("INVOICE1.TXT");
         ++printouts;
       },
       All({FileExists(Jobs() / "INVOICE1.TXT", false), PrintoutsReach(&printouts)}), false, 90},
      {"File > Pause Spoolers", Keys("alt+f p"), FrameTitle(kPausedTitle)},
      {"a job waits while paused",
       [&] {
         WriteJob("INVOICE2.TXT");
         std::this_thread::sleep_for(std::chrono::seconds(4));  // several ticks of the spooler
       },
       All({FileExists(Jobs() / "INVOICE2.TXT", true), FrameTitle(kPausedTitle)})},
      {"File > Pause Spoolers again resumes and prints",
       [&] {
         x.Keys("alt+f p");
         ++printouts;
       },
       All({FrameTitle(kActiveTitle), FileExists(Jobs() / "INVOICE2.TXT", false), PrintoutsReach(&printouts)}), false,
       90},
      {"keys in the spooler window's list", Keys("Down Up End Home"), FrameTitle(kActiveTitle)},
      {"File > Close ALL Spoolers", Keys("alt+f a"), FrameTitle(kInactiveTitle)},
      {"File > Reset ALL Spoolers", Keys("alt+f r"), All({FrameTitle(kActiveTitle), ChildInsideFrame()})},
      {"Window > Tile", Keys("alt+w i"), All({FrameTitle(kActiveTitle), ChildInsideFrame()})},
      {"the spooler window's close box", ClickChildCloseBox(), FrameTitle(kInactiveTitle)},
      {"Reset ALL Spoolers again", Keys("alt+f r"), FrameTitle(kActiveTitle)},
  });
  ExpectSigtermEndsNormally();
}

}  // namespace
}  // namespace desktop_test
