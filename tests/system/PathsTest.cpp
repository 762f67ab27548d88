// Program paths mapped onto this machine.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "platform/system/Paths.h"
#include "support/TempFolder.h"
#include "system/ScopedEnv.h"

namespace {

using platform::system::ShortCurrentDirectory;
using platform::system::ToNativePath;
using system_test::ScopedEnv;

// The table gives program paths and the native paths expected for them: drive C lies under the
// home folder, other drives under /mnt by their small letter, and backslashes become slashes. The
// later tests cover where the home folder comes from and the current directory. Environment and
// directory belong to the whole process, so scoped objects change them and put them back.
TEST(Paths, ToNativePath) {
  ScopedEnv home("HOME", "/home/me");
  struct Case {
    const char* program;
    const char* native;
  };
  // Trailing blanks go but inner ones stay, a doubled separator stays doubled, and a digit before
  // the colon is no drive.
  const Case cases[] = {
      {"C:\\QVSPOOL\\a.001", "/home/me/QVSPOOL/a.001"},
      {"c:\\QVSPOOL\\a.001", "/home/me/QVSPOOL/a.001"},
      {"C:QVSPOOL\\a.001", "/home/me/QVSPOOL/a.001"},
      {"C:\\", "/home/me/"},
      {"C:", "/home/me/"},
      {"D:\\Jobs\\x.txt", "/mnt/d/Jobs/x.txt"},
      {"z:jobs", "/mnt/z/jobs"},
      {"/work/x\\spr-def.tps", "/work/x/spr-def.tps"},
      {"/work/x/\\spr-def.tps", "/work/x//spr-def.tps"},
      {"relative\\file.txt", "relative/file.txt"},
      {"C:\\QVSPOOL\\a.001      ", "/home/me/QVSPOOL/a.001"},
      {"name with blank .txt  ", "name with blank .txt"},
      {"1:\\x", "1:/x"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToNativePath(c.program), c.native) << "for \"" << c.program << "\"";
}

TEST(Paths, HomeWithoutTheVariable) {
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const std::string expected = std::string(entry->pw_dir) + "/QVSPOOL";
  {
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(ToNativePath("C:\\QVSPOOL"), expected);
  }
  {
    // An empty HOME counts like a missing one: the user's password entry decides.
    ScopedEnv home("HOME", "");
    EXPECT_EQ(ToNativePath("C:\\QVSPOOL"), expected);
  }
  ScopedEnv home("HOME", "/home/me/");
  EXPECT_EQ(ToNativePath("C:\\QVSPOOL"), "/home/me/QVSPOOL");
}

TEST(Paths, ShortCurrentDirectoryIsTheCurrentDirectory) {
  testing_support::TempFolder folder;
  testing_support::InFolder inside(folder.Path());
  // The temporary folder may be reached through a link, so the resolved path is expected.
  EXPECT_EQ(ShortCurrentDirectory(), std::filesystem::canonical(folder.Path()).string());
  testing_support::InFolder root("/");
  EXPECT_EQ(ShortCurrentDirectory(), "/");
}

}  // namespace
