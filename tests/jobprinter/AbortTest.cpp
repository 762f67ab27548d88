// How a job ends when something fails: the five aborts with their boxes, each ending through
// the finish step that deletes the file, and a printer that the printing system refuses, which
// tells the user and keeps the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "jobprinter/JobPrinterFixture.h"
#include "platform/system/Paths.h"

namespace jobprinter_test {
namespace {

using platform::windows::MessageIcon;

void ExpectOneBox(const std::vector<MessageRequest>& messages, const std::string& caption,
                  const std::string& text) {
  ASSERT_EQ(messages.size(), 1u) << "got " << messages.size() << " message boxes, expected 1";
  EXPECT_EQ(messages[0].caption, caption);
  EXPECT_EQ(messages[0].text, text);
  EXPECT_EQ(messages[0].icon, MessageIcon::None);
  EXPECT_EQ(messages[0].buttons, platform::windows::buttons::kOk);
}

struct AbortCase {
  const char* name;
  std::function<void(JobPrinterTest&)> arrange;  // saves the settings the case needs
  std::int32_t recordId;
  std::string job;  // the job file's bytes
  const char* caption;
  const char* text;
};

class AbortTest : public JobPrinterTest {};

TEST_F(AbortTest, EachAbortShowsItsBoxAndDeletesTheFile) {
  const AbortCase cases[] = {
      {"A: the definition is missing", [](JobPrinterTest& t) { t.SaveSpooler(); }, 7,
       JobLines({"text"}), "Printer Defaults Error",
       "Aborting - Can not retrieve Printer defaults record 7.\r\nRecord Not Found"},
      {"B: the print settings are missing", [](JobPrinterTest& t) { t.Save(t.Definition(8)); }, 8,
       JobLines({"text"}), "Printer Settings Error",
       "Aborting - Can not retrieve Settings defaults record 8.\r\nRecord Not Found"},
      {"C: the job file does not open", [](JobPrinterTest& t) { t.SaveSpooler(PlainSettings(3)); },
       3, "name too long", "Spooler Error",
       "Aborting - error accessing first Spooler record - File System Error"},
      {"D: an empty job file", [](JobPrinterTest& t) { t.SaveSpooler(PlainSettings(4)); }, 4, "",
       "Spooler Error", "Aborting - error accessing first Spooler record - Record Not Available"},
      {"D: a Ctrl-Z as the first byte", [](JobPrinterTest& t) { t.SaveSpooler(PlainSettings(5)); },
       5, "\x1A" "after the end\r\n", "Spooler Error",
       "Aborting - error accessing first Spooler record - Record Not Available"},
  };
  for (const AbortCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    // A name longer than any file name may be cannot be opened, even by root.
    const std::string name = c.job == "name too long" ? std::string(300, 'N') + ".TXT"
                                                      : "ABORT" + std::to_string(c.recordId) + ".TXT";
    const std::string path = c.job == "name too long" ? spool.Path().string() + "\\" + name
                                                      : WriteJob(name, c.job);
    const std::size_t boxesBefore = dialogs->Messages().size();
    AnswerMessages(1);

    ASSERT_NO_FATAL_FAILURE(RunJob(path, c.recordId));

    const std::vector<MessageRequest> all = dialogs->Messages();
    ASSERT_NO_FATAL_FAILURE(ExpectOneBox(std::vector<MessageRequest>(all.begin() + static_cast<long>(boxesBefore), all.end()),
                 c.caption, c.text));
    EXPECT_FALSE(Exists(path)) << "the job file was not deleted";
    EXPECT_EQ(engine::Shared().PrintingJob, 0);
  }
  EXPECT_TRUE(backend->Delivered().empty()) << "an aborted job printed " << backend->Delivered().size();
}

// The job file is process-wide; closing it while the job yields before its sixth line makes the
// read of that line fail as a reader fault would, with the lines before it already printed.
TEST_F(AbortTest, AReadErrorInTheMiddlePrintsTheLinesBeforeItAndDeletesTheFile) {
  ASSERT_NO_FATAL_FAILURE(SaveSpooler(PlainSettings(), kOtherPrinter));
  std::vector<std::string> lines;
  for (int line = 1; line <= 20; ++line) lines.push_back(report_tests::NumberedLine(line));
  const std::string path = WriteJob("BROKEN.TXT", JobLines(lines));
  int yields = 0;
  // Two yields come before the first line (after the file opens, after the printer is chosen).
  platform::runtime::SetPendingTimerHandler([&yields] {
    if (++yields == 2 + 5) engine::LSPL.Close();
  });
  AnswerMessages(1);

  ASSERT_NO_FATAL_FAILURE(RunJob(path));

  ASSERT_NO_FATAL_FAILURE(ExpectOneBox(dialogs->Messages(), "Spooler Progress Error",
               "Aborting - progress error in Spooler file - File Not Open"));
  const std::string text = report_tests::PdfText(OnlyDocument().path);
  for (int line = 1; line <= 5; ++line) {
    EXPECT_NE(text.find(report_tests::NumberedLine(line)), std::string::npos) << "line " << line;
  }
  EXPECT_EQ(text.find(report_tests::NumberedLine(6)), std::string::npos) << text;
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(engine::Shared().PrintingJob, 0);
  // An aborted job leaves its definition's printer selected.
  EXPECT_EQ(platform::printing::PrinterDevice(), kOtherPrinter);
}

// The finish step closes the report before it deletes the file, so an abort that follows
// printed lines keeps the file too when the printer refuses what was printed.
TEST_F(AbortTest, AnAbortedJobWhosePrinterRefusesKeepsItsFile) {
  ASSERT_NO_FATAL_FAILURE(SaveSpooler(PlainSettings(), "Gone"));
  const std::string path = WriteJob("HALFWAY.TXT", JobLines({"one", "two", "three", "four"}));
  int yields = 0;
  platform::runtime::SetPendingTimerHandler([&yields] {
    if (++yields == 2 + 2) engine::LSPL.Close();
  });
  AnswerMessages(2);

  ASSERT_NO_FATAL_FAILURE(RunJob(path));

  const std::vector<MessageRequest> boxes = dialogs->Messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Spooler Progress Error");
  EXPECT_EQ(boxes[1].caption, "Printer Error");
  EXPECT_NE(boxes[1].text.find("no printer named Gone"), std::string::npos) << "got " << boxes[1].text;
  EXPECT_TRUE(Exists(path)) << "the job file vanished";
  EXPECT_EQ(engine::Shared().PrintingJob, 0);
}

struct RefusalCase {
  const char* name;
  std::string printer;                                 // the definition's printer
  std::function<void(JobPrinterTest&)> breakPrinting;  // what goes wrong
  std::string printerInText;
  std::string reason;
};

TEST_F(AbortTest, ARefusedPrinterTellsTheUserAndKeepsTheFile) {
  const RefusalCase cases[] = {
      {"no such queue", "Gone", [](JobPrinterTest&) {}, "printer Gone", "no printer named Gone"},
      {"no printer at all", "",
       [](JobPrinterTest& t) {
         auto none = std::make_unique<platform::printing::FolderBackend>(
             t.printed / "none", std::vector<std::string>{}, "");
         t.backend = none.get();
         platform::printing::SetBackend(std::move(none));
       },
       "the default printer", "there is no default printer"},
      {"the print server is down", kDefaultPrinter,
       [](JobPrinterTest& t) { t.backend->SetAvailable(false); }, "printer Laser",
       "the printing system does not answer"},
  };
  std::int32_t recordId = 0;
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SaveSpooler(PlainSettings(++recordId), c.printer));
    c.breakPrinting(*this);
    const std::string name = "KEPT" + std::to_string(recordId) + ".TXT";
    const std::string path = WriteJob(name, JobLines({"must not vanish"}));
    const std::size_t boxesBefore = dialogs->Messages().size();
    AnswerMessages(1);

    ASSERT_NO_FATAL_FAILURE(RunJob(path, recordId));

    const std::vector<MessageRequest> all = dialogs->Messages();
    ASSERT_EQ(all.size(), boxesBefore + 1);
    const MessageRequest& box = all.back();
    EXPECT_EQ(box.caption, "Printer Error");
    EXPECT_NE(box.text.find(c.printerInText), std::string::npos) << "got " << box.text;
    EXPECT_NE(box.text.find(c.reason), std::string::npos) << "got " << box.text;
    EXPECT_NE(box.text.find(platform::system::ToNativePath(path)), std::string::npos)
        << "the whole path, as this system writes it: got " << box.text;
    EXPECT_EQ(box.text.find('\\'), std::string::npos) << "got " << box.text;
    EXPECT_EQ(box.icon, MessageIcon::None);
    EXPECT_EQ(box.buttons, platform::windows::buttons::kOk);
    EXPECT_TRUE(Exists(path)) << "the job file vanished";
    EXPECT_EQ(engine::Shared().PrintingJob, 0);
    EXPECT_TRUE(backend->Delivered().empty());
  }
}

}  // namespace
}  // namespace jobprinter_test
