// The real program on a real X server: q4spooler started under Xvfb in a working folder with
// one spooler definition and a job file waiting, shows its frame (the X server lists its
// title), a screenshot of the screen can be taken, SIGTERM ends it normally with exit code 0
// within a few seconds, and the drag-full-windows option it switched off is on again.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "qtview/ChildProcess.h"
#include "support/TempFolder.h"

namespace qtview_test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Polls `condition` every 50 ms for up to `seconds`.
template <class Condition>
bool Within(double seconds, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The standard output of a command run to its end (through the shell).
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// An X server of its own: Xvfb picks a free display and writes its number into a pipe.
class XServer {
 public:
  XServer() {
    int ends[2];
    if (pipe(ends) != 0) return;
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, std::string(), ends[1]);
    close(ends[1]);
    std::string number;
    char c;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (server_) {
      server_->Signal(SIGTERM);
      server_->Wait(5);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

void AddDefinition(const std::string& settings, const std::string& jobs) {
  engine::Shared().DefFileName = settings + "/spr-def.tps";
  ASSERT_EQ(engine::DEF.Create(), 0);
  ASSERT_EQ(engine::DEF.Open(), 0);
  engine::DEF.ClearBuffer();
  engine::DefRecord& record = engine::DEF.Record();
  record.RECORDID = 1;
  record.USEDEFAULT = 1;
  record.SPOOLERPATH = jobs;
  record.FILEEXTENSION = "txt";
  record.TIMER = 100;
  ASSERT_EQ(engine::DEF.Add(), 0);
  engine::DEF.Close();
  engine::ResetSharedStateForTesting();
}

TEST(DesktopEndToEndTest, ProgramShowsItsFrameUnderXvfbAndEndsNormallyOnSigterm) {
  const std::string binary = Q4_BINARY_DIR "/q4spooler";
  ASSERT_TRUE(fs::exists(binary)) << binary << " is missing: build the q4spooler target first";
  ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "Xvfb is missing (Debian package xvfb)";
  ASSERT_TRUE(fs::exists("/usr/bin/import")) << "ImageMagick's import is missing (Debian package imagemagick)";

  testing_support::TempFolder work;
  testing_support::TempFolder config;
  const std::string jobs = work / "jobs";
  fs::create_directory(jobs);
  ASSERT_NO_FATAL_FAILURE(AddDefinition(work.Path().string(), jobs));
  // The job file stays open for writing here, so the spooler keeps it waiting in its list.
  work.Write("jobs/INVOICE1.TXT", "Invoice 1\r\n");
  const int writer = open((work / "jobs/INVOICE1.TXT").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);

  XServer x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const std::map<std::string, std::string> env = {
      {"DISPLAY", x.Display()}, {"XDG_CONFIG_HOME", config.Path().string()}, {"QT_QPA_PLATFORM", "xcb"}};
  ChildProcess program({binary}, env, work.Path().string());
  ASSERT_TRUE(program.Started());

  const fs::path option = config.Path() / "q4spooler/desktop.conf";
  EXPECT_TRUE(Within(15, [&] { return ReadFile(option).find("DragFullWindows=0") != std::string::npos; }))
      << "the program did not switch full-window dragging off; desktop.conf holds \"" << ReadFile(option) << "\"";
  const std::string tree = "DISPLAY=" + x.Display() + " xwininfo -root -tree 2>/dev/null";
  EXPECT_TRUE(Within(15, [&] { return Output(tree).find("Quorvant Q4.xx1 Print Spooler") != std::string::npos; }))
      << "no window titled after the program; the X server lists:\n" << Output(tree);
  EXPECT_TRUE(Within(10, [&] { return Output(tree).find("(Active) Quorvant Q4.xx1 Print Spoolers") != std::string::npos; }))
      << "the frame's title does not say a spooler is running";

  const std::string shot = work / "screen.png";
  EXPECT_EQ(std::system(("DISPLAY=" + x.Display() + " import -window root " + shot).c_str()), 0);
  const QImage screen(QString::fromStdString(shot));
  EXPECT_EQ(screen.size(), QSize(1024, 768)) << "the screenshot is the whole screen";
  int lit = 0;
  for (int y = 0; y < screen.height(); y += 8)
    for (int x = 0; x < screen.width(); x += 8) lit += qGray(screen.pixel(x, y)) > 40 ? 1 : 0;
  EXPECT_GT(lit, 1000) << "the frame covers a good part of the black screen";

  ASSERT_TRUE(program.Running()) << "the program ended before it was asked to";
  program.Signal(SIGTERM);
  const std::optional<int> status = program.Wait(10);
  ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the program within 10 seconds";
  EXPECT_TRUE(WIFEXITED(*status)) << "the program did not end normally (wait status " << *status << ")";
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_NE(ReadFile(option).find("DragFullWindows=1"), std::string::npos)
      << "the option is not restored; desktop.conf holds \"" << ReadFile(option) << "\"";
  close(writer);
}

}  // namespace
}  // namespace qtview_test
