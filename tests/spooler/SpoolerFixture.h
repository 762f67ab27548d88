// Spooler windows run for real on runtime threads, on real job folders, with a stand-in job
// printer that records each job, deletes its file and clears PrintingJob as the real one does.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/JobStart.h"
#include "engine/LeftJobFiles.h"
#include "engine/SpoolerQueues.h"
#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/SpoolerWindow.h"
#include "engine/StartSpoolers.h"
#include "platform/files/OpenFileRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Paths.h"
#include "platform/windows/UserInput.h"
#include "support/ProgramFixture.h"

namespace spooler_test {

using testing_support::Eventually;
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

enum SpoolerField { kPrinterName = 3, kSpoolerPath = 5, kTimer = 7, kFileExtension = 9, kList = 10 };

// A local time `days` from today (negative: before) at h:m:s.
inline std::time_t LocalTime(int days, int h, int m, int s) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  parts.tm_mday += days;
  parts.tm_hour = h;
  parts.tm_min = m;
  parts.tm_sec = s;
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

class SpoolerTest : public testing_support::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    engine::SetJobProcedureForTesting(
        [this](const platform::runtime::Parameters& parameters) { RunJob(parameters); });
  }

  void TearDown() override {
    holdJobs = false;
    for (const auto& window : mirror->Windows("P1$WINDOW")) {
      platform::windows::SendInput(window.window.id, platform::windows::UserInput::Close());
    }
    ProgramFixture::TearDown();
    engine::DEF.Close();  // left open by a helper whose assertion failed
    engine::SetJobProcedureForTesting({});
    platform::runtime::SetStartBlocker({});
  }

  // Starts a spooler window as the spooler start does (counted in SpoolerCount) and waits for
  // its first refresh.
  void StartSpooler(int runningNumber, int recordId) {
    Locked<int>([] { return ++engine::Shared().SpoolerCount; });
    const int thread = platform::runtime::Start(
        engine::SpoolerWindow, engine::kSpoolerStack,
        {std::to_string(runningNumber), std::to_string(recordId)});
    ASSERT_NE(thread, 0) << "the spooler window's thread did not start";
    ASSERT_TRUE(Eventually([&] { return Spooler(runningNumber).has_value(); }))
        << "no window captioned Spooler " << runningNumber;
  }

  // The open spooler window with the caption "Spooler <n>".
  std::optional<platform::windows::WindowSnapshot> Spooler(int runningNumber) {
    for (const auto& window : mirror->Windows("P1$WINDOW")) {
      if (window.window.caption == "Spooler " + std::to_string(runningNumber)) return window;
    }
    return std::nullopt;
  }

  Rows ListRows(int runningNumber) {
    auto window = Spooler(runningNumber);
    const auto* list = window ? testing_support::DesktopMirror::Control(*window, kList) : nullptr;
    return list ? list->rows : Rows{};
  }
  std::string ScreenText(int runningNumber, int field) {
    auto window = Spooler(runningNumber);
    const auto* control = window ? testing_support::DesktopMirror::Control(*window, field) : nullptr;
    return control ? control->screenText : std::string("(no control)");
  }

  // The first column of the list: the names as shown, in list order.
  std::vector<std::string> ListedNames(int runningNumber) {
    std::vector<std::string> names;
    for (const Row& row : ListRows(runningNumber)) names.push_back(row.at(0));
    return names;
  }
  // Each row's name and print status.
  std::vector<std::pair<std::string, std::string>> Statuses(int runningNumber) {
    std::vector<std::pair<std::string, std::string>> statuses;
    for (const Row& row : ListRows(runningNumber)) statuses.emplace_back(row.at(0), row.at(3));
    return statuses;
  }

  // The parameters of every job started so far.
  std::vector<platform::runtime::Parameters> Jobs() {
    return Locked<std::vector<platform::runtime::Parameters>>([&] { return jobs_; });
  }
  // The file name of every job started so far (what follows the last backslash of its path).
  std::vector<std::string> JobNames() {
    std::vector<std::string> names;
    for (const auto& job : Jobs()) names.push_back(job.at(0).substr(job.at(0).rfind('\\') + 1));
    return names;
  }
  int PrintingJob() { return Locked<int>([] { return engine::Shared().PrintingJob; }); }
  void SetPrintingJob(int value) {
    Locked<int>([&] { return engine::Shared().PrintingJob = static_cast<std::uint8_t>(value); });
  }
  void SetPauseState(int value) {
    Locked<int>([&] { return engine::Shared().PauseState = static_cast<std::uint8_t>(value); });
  }
  std::int32_t SpoolerCount() {
    return Locked<std::int32_t>([] { return engine::Shared().SpoolerCount; });
  }

  // A job file of `bytes` last written at `written` (local time).
  void WriteJob(const std::string& name, const std::string& bytes, std::time_t written) {
    jobs.Write(name, bytes);
    ASSERT_NO_FATAL_FAILURE(SetWritten(name, written));
  }
  void SetWritten(const std::string& name, std::time_t written) {
    const timespec times[2] = {{written, 0}, {written, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (jobs / name).c_str(), times, 0), 0) << name;
  }

  // Changes a stored definition, under the runtime lock since the windows read it too.
  void ChangeDefinition(std::int32_t id, const std::function<void(engine::DefRecord&)>& change) {
    platform::runtime::LockGuard guard;
    ASSERT_EQ(engine::DEF.Open(), 0);
    engine::DEF.ClearBuffer();
    engine::DEF.Record().RECORDID = id;
    ASSERT_EQ(engine::DEF.Get(engine::DEFAULTKEY), 0);
    change(engine::DEF.Record());
    EXPECT_EQ(engine::DEF.Put(), 0);
    engine::DEF.Close();
  }
  void DeleteDefinition(std::int32_t id) {
    platform::runtime::LockGuard guard;
    ASSERT_EQ(engine::DEF.Open(), 0);
    engine::DEF.ClearBuffer();
    engine::DEF.Record().RECORDID = id;
    ASSERT_EQ(engine::DEF.Get(engine::DEFAULTKEY), 0);
    EXPECT_EQ(engine::DEF.Delete(), 0);
    engine::DEF.Close();
  }

  // Gives the windows time for several ticks of 0.1 s (for checking that something does not
  // happen).
  static void LetSeveralTicksPass() { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }

  testing_support::TempFolder jobs;
  // While set, a started job waits (with the runtime lock given up) before it ends.
  std::atomic<bool> holdJobs{false};
  // Names whose job ends without deleting the file, recorded as a failed delete leaves it.
  std::set<std::string> keepFiles;  // under the runtime lock
  // Runs on the job's thread, under the runtime lock, after the file is deleted.
  std::function<void(const std::string& name)> afterDelete;

 private:
  // The stand-in job printer; it runs under the runtime lock.
  void RunJob(const platform::runtime::Parameters& parameters) {
    jobs_.push_back(parameters);
    while (holdJobs) {
      platform::runtime::Unlocked unlocked;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string path = platform::system::ToNativePath(parameters.at(0));
    const std::string name = std::filesystem::path(path).filename().string();
    if (keepFiles.count(name) == 0) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      if (afterDelete) afterDelete(name);
    } else if (const auto left = platform::files::StampOf(path); left.stamp) {
      // As the job printer records a file it could not delete.
      const std::string& jobPath = parameters.at(0);
      engine::RememberLeftJobFile(jobPath.substr(0, jobPath.rfind('\\')), name, *left.stamp,
                                  engine::kCannotBeDeleted);
    }
    engine::Shared().PrintingJob = 0;
  }

  std::vector<platform::runtime::Parameters> jobs_;  // under the runtime lock
};

}  // namespace spooler_test
