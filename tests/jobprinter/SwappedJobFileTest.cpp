// A job file swapped for a symbolic link by a second process at fixed moments of a job's start:
// after the spooler window found it ready and before the job opens it, and after the job has
// opened it. The link's target is never printed, and the link is not deleted in its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "jobprinter/JobPrinterFixture.h"
#include "support/ProgramFixture.h"

namespace jobprinter_test {
namespace {

using testing_support::Eventually;
namespace fs = std::filesystem;

class SwappedJobFileTest : public testing_support::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    auto folder = std::make_unique<platform::printing::FolderBackend>(
        printed / "out", std::vector<std::string>{kDefaultPrinter}, kDefaultPrinter);
    backend = folder.get();
    platform::printing::SetBackend(std::move(folder));
    AddDefinition(1, spool.Path().string(), "TXT", 10);
    ASSERT_EQ(engine::SET.Create(), 0);
    ASSERT_EQ(engine::SET.Open(), 0);
    engine::SET.Record() = PlainSettings(1);
    ASSERT_EQ(engine::SET.Add(), 0);
    engine::SET.Close();
    secrets.Write("secret", "the secret\r\n");
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    platform::runtime::SetStartBlocker({});
    platform::runtime::SetPendingTimerHandler({});
    platform::printing::SetBackend(nullptr);
  }

  // A second process puts a link to the secret in the place of the job file.
  void Swap() {
    const std::string command = "ln -s '" + (secrets / "secret") + "' '" + (spool / "r.tmp") +
                                "' && mv -T '" + (spool / "r.tmp") + "' '" + (spool / "JOB.TXT") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  testing_support::TempFolder spool;
  testing_support::TempFolder secrets;
  testing_support::TempFolder printed;
  platform::printing::FolderBackend* backend = nullptr;
};

TEST_F(SwappedJobFileTest, SwappedBeforeTheJobOpensItNothingPrints) {
  bool swapped = false;
  platform::runtime::SetStartBlocker([&] {  // the window has probed the file and starts its job
    if (!swapped) Swap();
    swapped = true;
    return false;
  });
  spool.Write("JOB.TXT", JobLines({"the job"}));
  StartFrame();
  ASSERT_TRUE(Eventually([&] { return swapped && Locked<int>([] { return engine::Shared().PrintingJob; }) == 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_TRUE(backend->Delivered().empty()) << "printed " << backend->Delivered().front().path;
  EXPECT_TRUE(fs::is_symlink(spool / "JOB.TXT")) << "the link was deleted or followed";
  EXPECT_TRUE(fs::exists(secrets / "secret"));
  EXPECT_TRUE(dialogs->Messages().empty()) << dialogs->Messages().front().text;
}

TEST_F(SwappedJobFileTest, SwappedAfterTheJobOpenedItTheJobPrintsWhatItOpened) {
  StartFrame();  // its windows set a handler of their own: this one goes in after them
  ASSERT_TRUE(Eventually([&] { return mirror->Window("P1$WINDOW").has_value(); }));
  bool swapped = false;
  platform::runtime::SetPendingTimerHandler([&] {  // the job's first yield follows its open
    if (!swapped && engine::LSPL.IsOpen()) {
      Swap();
      swapped = true;
    }
  });
  spool.Write("JOB.TXT", JobLines({"the job as written"}));
  ASSERT_TRUE(Eventually([&] { return backend->Delivered().size() == 1; }));
  const std::string text = report_tests::PdfText(backend->Delivered().front().path);
  EXPECT_NE(text.find("the job as written"), std::string::npos) << text;
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(fs::is_symlink(spool / "JOB.TXT")) << "the link was deleted in the job file's place";
  EXPECT_TRUE(fs::exists(secrets / "secret"));
}

}  // namespace
}  // namespace jobprinter_test
