// The job printer run for real: settings files in a fresh folder written through the DEF and
// SET declarations, job files in a spool folder, the job on a runtime thread of its own as a
// spooler window starts it, a folder printing system whose printers hold A4 paper and keep each
// document as a PDF, and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/JobStart.h"
#include "engine/PrintSpoolFile.h"
#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "setup/NewDefinition.h"
#include "platform/printing/FolderBackend.h"
#include "platform/printing/PaperNumbers.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/files/OpenFileRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Paths.h"
#include "platform/values/Decimal.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ScriptedDialogs.h"
#include "reports/ReportTestSupport.h"
#include "support/TempFolder.h"

namespace jobprinter_test {

using platform::printing::DeliveredJob;
using platform::values::Decimal;
using platform::windows::MessageRequest;

inline constexpr char kEsc = 0x1B;
inline const std::string kDefaultPrinter = "Laser";
inline const std::string kOtherPrinter = "Office";
// A device name longer than the 30 characters a job keeps of the printer it found selected.
inline const std::string kLongPrinterName = "Accounts Department Colour Laser 2";
inline const std::string kA4Media = "iso_a4_210x297mm";
inline const std::string kLetterMedia = "na_letter_8.5x11in";

// The text with every '^' turned into ESC.
inline std::string WithEscapes(std::string text) {
  for (char& c : text)
    if (c == '^') c = kEsc;
  return text;
}

// Lines joined by CR LF, each line ended by one.
inline std::string JobLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += WithEscapes(line) + "\r\n";
  return bytes;
}

// Print settings as new settings get them in the setup: normal 12 points, small 7.5 at pitch
// 17 (offset 30, factor 0.70), expanded 24 at pitch 5 (offset -133, factor 1.75), A4 portrait
// without margins, one copy at full size.
inline engine::SetRecord PlainSettings(std::int32_t recordId = 1) {
  engine::SetRecord set;
  set.RECORDIDLINK = recordId;
  set.PAPERTYPE = 9;
  setup::FillDefaultPrintSettings(set);
  return set;
}

class JobPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report_tests::RequirePoppler();
    engine::ResetSharedStateForTesting();
    engine::Shared().DefFileName = settings / "spr-def.tps";
    engine::Shared().SetFileName = settings / "spr-set.tps";
    engine::Shared().PapFileName = settings / "spr-pap.tps";
    dialogs = std::make_shared<platform::windows::ScriptedDialogs>();
    platform::windows::SetDialogService(dialogs);
    PrintersHold(kA4Media);
    ASSERT_EQ(engine::DEF.Create(), 0);
    ASSERT_EQ(engine::SET.Create(), 0);
    std::filesystem::create_directories(spool.Path());
  }

  void TearDown() override {
    platform::runtime::WaitForAllThreads();
    platform::runtime::SetPendingTimerHandler({});
    platform::printing::SetBackend(nullptr);
    platform::windows::SetDialogService(nullptr);
    EXPECT_TRUE(dialogs->Unexpected().empty()) << dialogs->Unexpected().front();
  }

 public:  // the tables of cases arrange their settings through these

  // A printing system whose printers hold the paper `media` names, as a queue's default media
  // (a blank name: the printing system does not say which paper is in the printer).
  void PrintersHold(const std::string& media) {
    std::vector<platform::printing::FolderPrinter> printers;
    for (const std::string& name : {kDefaultPrinter, kOtherPrinter, kLongPrinterName}) {
      platform::printing::FolderPrinter printer{name, {}};
      printer.defaults.media = media;
      printer.defaults.paper = platform::printing::PaperNumberFromMedia(media);
      printers.push_back(std::move(printer));
    }
    auto folderBackend =
        std::make_unique<platform::printing::FolderBackend>(printed / "out", std::move(printers), kDefaultPrinter);
    backend = folderBackend.get();
    platform::printing::SetBackend(std::move(folderBackend));
  }

  // A definition printing on `printer`, with the spool folder as its folder; the extension is
  // TXT for record 1 and made of the record id for others, as folder and extension are unique.
  engine::DefRecord Definition(std::int32_t recordId = 1, const std::string& printer = kDefaultPrinter) {
    engine::DefRecord definition;
    definition.RECORDID = recordId;
    definition.PRINTERNAME = printer;
    definition.SPOOLERPATH = spool.Path().string();
    definition.TIMER = 10;
    definition.FILEEXTENSION = recordId == 1 ? std::string("TXT") : "T" + std::to_string(recordId);
    return definition;
  }

  void Save(const engine::DefRecord& definition) {
    ASSERT_EQ(engine::DEF.Open(), 0);
    engine::DEF.Record() = definition;
    ASSERT_EQ(engine::DEF.Add(), 0) << platform::files::ErrorText();
    engine::DEF.Close();
  }

  void Save(const engine::SetRecord& set) {
    ASSERT_EQ(engine::SET.Open(), 0);
    engine::SET.Record() = set;
    ASSERT_EQ(engine::SET.Add(), 0) << platform::files::ErrorText();
    engine::SET.Close();
  }

  // A definition on `printer` with the given print settings.
  void SaveSpooler(const engine::SetRecord& set = PlainSettings(),
                   const std::string& printer = kDefaultPrinter) {
    ASSERT_NO_FATAL_FAILURE(Save(Definition(set.RECORDIDLINK, printer)));
    ASSERT_NO_FATAL_FAILURE(Save(set));
  }

  // Writes a job file into the spool folder; returns its path as a spooler window builds it
  // (folder, "\", name).
  std::string WriteJob(const std::string& name, const std::string& bytes) {
    spool.Write(name, bytes);
    return spool.Path().string() + "\\" + name;
  }

  static bool Exists(const std::string& programPath) {
    std::string path = programPath;
    for (char& c : path)
      if (c == '\\') c = '/';
    std::error_code ignored;  // a name too long for any file is not there
    return std::filesystem::exists(path, ignored);
  }

  // Starts the job printer as a spooler window starts it, with the file as the window found it.
  void StartJob(const std::string& path, std::int32_t recordId = 1) {
    {
      platform::runtime::LockGuard lock;
      engine::Shared().PrintingJob = 1;
      const auto found = platform::files::StampOf(platform::system::ToNativePath(path));
      engine::Shared().JobFileStamp = found.stamp.value_or(platform::files::FileStamp{});
    }
    const int thread = platform::runtime::Start(engine::PrintSpoolFile, engine::kJobStack,
                                                {path, std::to_string(recordId), "1"});
    ASSERT_NE(thread, 0) << "the runtime refused the job's thread";
  }

  // Runs the job printer and waits until it has returned.
  void RunJob(const std::string& path, std::int32_t recordId = 1) {
    ASSERT_NO_FATAL_FAILURE(StartJob(path, recordId));
    platform::runtime::WaitForAllThreads();
  }

  // Answers the next `count` message boxes with OK.
  void AnswerMessages(int count) {
    for (int i = 0; i < count; ++i) dialogs->AnswerMessage(platform::windows::buttons::kOk);
  }

  // The one document the job delivered; fails the test when there is not exactly one.
  DeliveredJob OnlyDocument() {
    const std::vector<DeliveredJob> delivered = backend->Delivered();
    EXPECT_EQ(delivered.size(), 1u) << "got " << delivered.size() << " documents, expected 1";
    return delivered.empty() ? DeliveredJob{} : delivered.front();
  }

  testing_support::TempFolder settings;
  testing_support::TempFolder spool;
  testing_support::TempFolder printed;
  std::shared_ptr<platform::windows::ScriptedDialogs> dialogs;
  platform::printing::FolderBackend* backend = nullptr;
};

}  // namespace jobprinter_test
