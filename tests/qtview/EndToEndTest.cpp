// The real program on a real X server: q4spooler started under Xvfb in a working folder with
// one spooler definition and a job file waiting, shows its frame (the X server lists its
// title), a screenshot of the screen can be taken, SIGTERM ends it normally with exit code 0
// within a few seconds, and the drag-full-windows option it switched off is on again.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "qtview/ChildProcess.h"
#include "qtview/XvfbServer.h"
#include "support/Shell.h"
#include "support/TempFolder.h"

namespace qtview_test {
namespace {

namespace fs = std::filesystem;

using testing_support::Output;
using testing_support::Within;
using testing_support::ReadText;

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

  XvfbServer x(1024, 768);
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const std::map<std::string, std::string> env = {
      {"DISPLAY", x.Display()}, {"XDG_CONFIG_HOME", config.Path().string()}, {"QT_QPA_PLATFORM", "xcb"}};
  ChildProcess program({binary}, env, work.Path().string());
  ASSERT_TRUE(program.Started());

  const fs::path option = config.Path() / "q4spooler/desktop.conf";
  EXPECT_TRUE(Within(15, [&] { return ReadText(option).find("DragFullWindows=0") != std::string::npos; }))
      << "the program did not switch full-window dragging off; desktop.conf holds \"" << ReadText(option) << "\"";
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
  EXPECT_NE(ReadText(option).find("DragFullWindows=1"), std::string::npos)
      << "the option is not restored; desktop.conf holds \"" << ReadText(option) << "\"";
  close(writer);
}

}  // namespace
}  // namespace qtview_test
