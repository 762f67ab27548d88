// The delete-all window with two spoolers running: Tile and Cascade keep the fixed-size window
// inside the frame; Cancel (Alt+C) leaves everything as it was;
// Continue (Return, its default button) closes the spooler windows and then removes the
// definitions and print settings, never the paper table; Cancel closes the window afterwards.
#include "desktop/DesktopWalk.h"

namespace desktop_test {
namespace {

class DeleteAllWalk : public DesktopWalk {};

TEST_F(DeleteAllWalk, CancelKeepsTheSpoolersAndContinueRemovesThem) {
  WriteDefinition(work.Path(), {.id = 1, .extension = "TXT"});
  WriteDefinition(work.Path(), {.id = 2, .extension = "LOG"});
  Start();
  const std::string openDeleteAll = "alt+t d";
  const fs::path definitions = work.Path() / "spr-def.tps";
  const fs::path settings = work.Path() / "spr-set.tps";
  const fs::path papers = work.Path() / "spr-pap.tps";

  Walk({
      {"two spoolers run", nullptr, FrameTitle(kActiveTitle)},
      {"open Tools > Delete ALL Spoolers", Keys(openDeleteAll), All({MdiAreaChanged(), ChildInsideFrame()})},
      {"Window > Tile keeps the children whole inside the frame", Keys("alt+w i"), ChildInsideFrame()},
      {"Window > Cascade likewise", Keys("alt+w c"), ChildInsideFrame()},
      {"Cancel (Alt+C) keeps everything", Keys("alt+c"),
       All({MdiAreaChanged(), FrameTitle(kActiveTitle), FileExists(definitions, true), FileExists(settings, true),
            Stored("spr-def.tps", "select count(*) from records", "2")})},
      {"open it again", Keys(openDeleteAll), MdiAreaChanged()},
      {"Continue (Return) closes the spoolers and removes their files", Keys("Return"),
       All({FrameTitle(kInactiveTitle), FileExists(definitions, false), FileExists(settings, false),
            FileExists(papers, true)})},
      {"Cancel (Alt+C) closes the window", Keys("alt+c"), All({MdiAreaChanged(), FrameTitle(kInactiveTitle)})},
  });
  ExpectSigtermEndsNormally();
}

}  // namespace
}  // namespace desktop_test
