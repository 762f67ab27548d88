// A refused printer as the user meets it: the real frame, its spooler window and the job
// printer on their threads. Each job file is tried once and the user told once; the files stay,
// listed as refused, the spooler goes on with the next file and does not ask again at every
// tick, and a file written anew is tried again, as is every refused file after Reset ALL.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "jobprinter/JobPrinterFixture.h"
#include "support/ProgramFixture.h"

namespace jobprinter_test {
namespace {

using testing_support::Eventually;

class SpoolerRefusalTest : public testing_support::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    platform::printing::SetBackend(std::make_unique<platform::printing::FolderBackend>(
        printed / "out", std::vector<std::string>{kDefaultPrinter}, kDefaultPrinter));
  }
  void TearDown() override {
    ProgramFixture::TearDown();
    platform::printing::SetBackend(nullptr);
  }

  std::size_t PrinterErrors() {
    std::size_t count = 0;
    for (const MessageRequest& box : dialogs->Messages()) count += box.caption == "Printer Error";
    return count;
  }

  // Each listed file's name and print status in the spooler window.
  std::vector<std::vector<std::string>> Statuses() {
    std::vector<std::vector<std::string>> statuses;
    for (const auto& window : mirror->Windows("P1$WINDOW")) {
      const auto* list = testing_support::DesktopMirror::Control(window, 10);
      if (list == nullptr) continue;
      for (const auto& row : list->rows) statuses.push_back({row.at(0), row.at(3)});
    }
    return statuses;
  }

  testing_support::TempFolder spool;
  testing_support::TempFolder printed;
};

TEST_F(SpoolerRefusalTest, EachRefusedFileIsReportedOnceAndStaysUntilWrittenAnew) {
  ASSERT_EQ(engine::DEF.Create(), 0);
  ASSERT_EQ(engine::DEF.Open(), 0);
  engine::DEF.ClearBuffer();
  engine::DefRecord& definition = engine::DEF.Record();
  definition.RECORDID = 1;
  definition.PRINTERNAME = "Gone";
  definition.SPOOLERPATH = spool.Path().string();
  definition.FILEEXTENSION = "TXT";
  definition.TIMER = 5;
  ASSERT_EQ(engine::DEF.Add(), 0);
  engine::DEF.Close();
  ASSERT_EQ(engine::SET.Create(), 0);
  ASSERT_EQ(engine::SET.Open(), 0);
  engine::SET.Record() = PlainSettings(1);
  ASSERT_EQ(engine::SET.Add(), 0);
  engine::SET.Close();
  spool.Write("A.TXT", JobLines({"first job"}));
  spool.Write("B.TXT", JobLines({"second job"}));
  for (int i = 0; i < 8; ++i) dialogs->AnswerMessage(platform::windows::buttons::kOk);

  ASSERT_NO_FATAL_FAILURE(StartFrame());

  ASSERT_TRUE(Eventually([&] { return PrinterErrors() == 2; }))
      << "got " << PrinterErrors() << " printer errors, expected one for each file";
  // Many ticks (every 5 hundredths) later, nobody has been asked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(PrinterErrors(), 2u);
  EXPECT_TRUE(std::filesystem::exists(spool.Path() / "A.TXT"));
  EXPECT_TRUE(std::filesystem::exists(spool.Path() / "B.TXT"));
  const std::vector<std::vector<std::string>> refused = {{"A.TXT", "Printer refused"},
                                                         {"B.TXT", "Printer refused"}};
  EXPECT_TRUE(Eventually([&] { return Statuses() == refused; }))
      << "got " << testing::PrintToString(Statuses());

  // Written anew (another size), the file is a new job.
  spool.Write("A.TXT", JobLines({"first job, once more"}));
  EXPECT_TRUE(Eventually([&] { return PrinterErrors() == 3; }))
      << "got " << PrinterErrors() << " printer errors, expected the rewritten file tried again";
  EXPECT_TRUE(std::filesystem::exists(spool.Path() / "A.TXT"));
  EXPECT_TRUE(Eventually([&] { return Locked<std::uint8_t>([] { return engine::Shared().PrintingJob; }) == 0; }))
      << "the job did not end";

  // Reset ALL tries each refused file once more, as after mending the printer.
  ChooseMenu(-4);
  EXPECT_TRUE(Eventually([&] { return PrinterErrors() == 5; }))
      << "got " << PrinterErrors() << " printer errors, expected both files tried once more";
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(PrinterErrors(), 5u);
}

}  // namespace
}  // namespace jobprinter_test
