// The warning and halt boxes: a definitions file that is no settings file makes the setup's
// open warn ("File Access Error", exclamation icon) and then halt ("Halt", stop icon); OK on the
// halt ends the program with exit code 0.
#include <fstream>

#include "desktop/DesktopWalk.h"

namespace desktop_test {
namespace {

class FileWarningWalk : public DesktopWalk {};

TEST_F(FileWarningWalk, ABrokenDefinitionsFileWarnsThenHalts) {
  std::ofstream(work.Path() / "spr-def.tps") << "this is not a settings file\n";
  Start();
  const auto frame = FrameOwner();
  if (!Walk({
          {"open Tools > Spooler Setup: the file warning", Keys("alt+t Return"), DialogOver("File Access Error", frame)},
          {"OK (Return): the halt box", Keys("Return"),
           All({WindowClosed("File Access Error"), DialogOver("Halt", frame)})},
      }))
    return;
  x.Keys("Return");
  int code = -1;
  const std::string problem = Program().Ended(&code, 20, "OK on the halt box");
  EXPECT_EQ(problem, "");
  if (problem.empty()) {
    EXPECT_EQ(code, 0) << "exit code after the halt";
  }
}

}  // namespace
}  // namespace desktop_test
