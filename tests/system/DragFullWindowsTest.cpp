// The drag-full-windows option in the user's desktop settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/system/DragFullWindows.h"
#include "support/TempFolder.h"
#include "system/ScopedEnv.h"

namespace {

using platform::system::DragFullWindows;
using platform::system::SetDragFullWindows;
using platform::system::SetDragFullWindowsListener;
using system_test::ScopedEnv;

// These tests switch the option and then check both the value read back and the whole text of the
// file it is kept in. ScopedEnv points the configuration folder into a temporary folder declared
// before it, so the variable is restored before the folder is removed. Contents gives an empty
// text when the file cannot be opened, so a missing file fails the comparison with the expected
// lines.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DragFullWindows, OnUntilSetAndKeptInTheConfigFolder) {
  testing_support::TempFolder folder;
  // This folder does not exist yet, so the first change has to make it and the program's folder in
  // it.
  ScopedEnv config("XDG_CONFIG_HOME", folder / "config");
  const std::filesystem::path file = folder.Path() / "config" / "q4spooler" / "desktop.conf";

  EXPECT_TRUE(DragFullWindows()) << "no file";
  SetDragFullWindows(false);
  EXPECT_FALSE(DragFullWindows());
  EXPECT_EQ(Contents(file), "DragFullWindows=0\n");
  SetDragFullWindows(true);
  EXPECT_TRUE(DragFullWindows());
  EXPECT_EQ(Contents(file), "DragFullWindows=1\n");
  // Only the settings file is left in its folder: the temporary file was renamed over it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(DragFullWindows, OtherLinesAreKept) {
  testing_support::TempFolder folder;
  ScopedEnv config("XDG_CONFIG_HOME", folder.Path().string());
  std::filesystem::create_directory(folder.Path() / "q4spooler");
  const std::filesystem::path file = folder.Path() / "q4spooler" / "desktop.conf";

  std::ofstream(file) << "# desktop\nTheme=dark\n";
  EXPECT_TRUE(DragFullWindows()) << "file without the line";
  SetDragFullWindows(false);
  EXPECT_EQ(Contents(file), "# desktop\nTheme=dark\nDragFullWindows=0\n");

  // The option stands here twice, the first time with blanks around the equals sign. Switching it
  // on rewrites the first line in place and drops the second, so four lines become three.
  std::ofstream(file) << "A=1\nDragFullWindows = 0\nB=2\nDragFullWindows=0\n";
  EXPECT_FALSE(DragFullWindows());
  SetDragFullWindows(true);
  EXPECT_EQ(Contents(file), "A=1\nDragFullWindows=1\nB=2\n");
  EXPECT_TRUE(DragFullWindows());
}

TEST(DragFullWindows, ConfigFolderDefaultsToHomeConfig) {
  testing_support::TempFolder folder;
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", folder.Path().string());
  SetDragFullWindows(false);
  EXPECT_EQ(Contents(folder.Path() / ".config" / "q4spooler" / "desktop.conf"),
            "DragFullWindows=0\n");
  EXPECT_FALSE(DragFullWindows());
}

TEST(DragFullWindows, ListenerHearsEveryChange) {
  testing_support::TempFolder folder;
  ScopedEnv config("XDG_CONFIG_HOME", folder.Path().string());
  std::vector<bool> heard;
  // The listener refers to a local vector, so it must be taken away before the test returns.
  SetDragFullWindowsListener([&](bool on) { heard.push_back(on); });
  SetDragFullWindows(false);
  SetDragFullWindows(true);

  // A folder that cannot be made: the file stays unwritten, the listener still hears.
  folder.Write("blocker", "");
  // The blocker is a plain file, so no folder can be made beneath it.
  ScopedEnv blocked("XDG_CONFIG_HOME", folder / "blocker");
  SetDragFullWindows(false);
  // The change after this one is not heard, which leaves three values from four changes.
  SetDragFullWindowsListener({});
  SetDragFullWindows(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

}  // namespace
