// The frame on its own: its menus answer, it lies on the screen, and each way a user closes it
// (File > Exit, the close box of its title bar, Alt+F4 through the window manager) ends the
// program with exit code 0.
#include "desktop/DesktopWalk.h"

namespace desktop_test {
namespace {

class FrameWalk : public DesktopWalk {};

TEST_F(FrameWalk, MenusAnswerAndEveryWayOfClosingEndsTheProgram) {
  struct Closing {
    std::string name;
    std::function<void()> close;
  };
  const std::vector<Closing> closings = {
      {"File > Exit", [this] { x.Keys("alt+f x"); }},
      {"close box", [this] { x.ClickCloseBox(*Frame()); }},
      {"Alt+F4", [this] { x.Keys("alt+F4"); }},
  };
  for (const Closing& closing : closings) {
    SCOPED_TRACE("closed by " + closing.name);
    Start();
    const bool walked = Walk({
        {"frame opens inside the screen", nullptr,
         All({FrameTitle(kInactiveTitle),
              [this]() -> std::string {
                const Rect frame = x.Geometry(*Frame());
                const Rect screen{0, 0, XSession::kScreenWidth, XSession::kScreenHeight};
                return screen.Contains(frame) ? "" : "frame at " + frame.Text() + " is not inside the screen";
              }})},
        {"Pause Spoolers with no spooler: still inactive", Keys("alt+f p"), FrameTitle(kInactiveTitle)},
        {"Pause Spoolers again", Keys("alt+f p"), FrameTitle(kInactiveTitle)},
        {"Window > Tile with nothing to tile", Keys("alt+w i"), FrameTitle(kInactiveTitle)},
        {"Window > Cascade with nothing to cascade", Keys("alt+w c"), FrameTitle(kInactiveTitle)},
        {"a menu opened and left with Escape", Keys("alt+f Escape Escape"), FrameTitle(kInactiveTitle)},
    });
    if (!walked) return;
    closing.close();
    int code = -1;
    const std::string problem = Program().Ended(&code, 20, closing.name);
    EXPECT_EQ(problem, "");
    if (problem.empty()) {
      EXPECT_EQ(code, 0) << "exit code after " << closing.name;
    }
  }
}

}  // namespace
}  // namespace desktop_test
