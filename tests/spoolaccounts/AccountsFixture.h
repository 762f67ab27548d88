// Spooler sides run as ordinary accounts on folders of this or that owner and mode, with
// producers of other accounts, all real processes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "reports/ReportTestSupport.h"
#include "spoolaccounts/Accounts.h"
#include "support/DesktopMirror.h"
#include "support/TempFolder.h"

namespace accounts_test {

using testing_support::Eventually;

// One printed document: its job's title (the file's first line) and its text.
struct Printed {
  int job = 0;
  std::string title;
  std::string text;
};

// A spooler side running as an account; quits when the object goes.
class SpoolerRun {
 public:
  SpoolerRun(const Account& account, const std::string& base, const std::string& name,
             const std::vector<std::string>& definitions)
      : settings_(base + "/" + name + "-settings"), output_(base + "/" + name + "-printed") {
    MakeFolder(settings_, &account, account.gid, 0700);
    MakeFolder(output_, &account, account.gid, 0755);
    std::vector<std::string> argv = {std::filesystem::read_symlink("/proc/self/exe").string(),
                                     "--spooler-side", settings_, output_};
    argv.insert(argv.end(), definitions.begin(), definitions.end());
    process_ = std::make_unique<AccountProcess>(
        &account, argv,
        std::vector<std::string>{"HOME=" + settings_, "XDG_CACHE_HOME=" + settings_,
                                 "XDG_RUNTIME_DIR=" + settings_});
    ready_ = process_->ReadLine() == "ready";
  }
  ~SpoolerRun() {
    process_->WriteLine("quit");
    process_->Finish();
  }

  bool Ready() const { return ready_; }

  // Every listed file as "<spooler number>|<name>|<status>", in list order.
  std::vector<std::string> Rows() {
    process_->WriteLine("rows");
    std::vector<std::string> rows;
    for (std::string line = process_->ReadLine(); !line.empty() && line != "end";
         line = process_->ReadLine())
      rows.push_back(line);
    return rows;
  }

  // The documents printed so far, in the order they were printed.
  std::vector<Printed> Documents() const {
    std::vector<Printed> documents;
    std::error_code ignored;
    for (const auto& file : std::filesystem::directory_iterator(output_, ignored)) {
      std::smatch match;
      const std::string name = file.path().filename().string();
      if (!std::regex_match(name, match, std::regex(R"((\d+)-(.*)\.pdf)"))) continue;
      documents.push_back({std::stoi(match[1]), match[2], report_tests::PdfText(file.path())});
    }
    std::sort(documents.begin(), documents.end(),
              [](const Printed& a, const Printed& b) { return a.job < b.job; });
    return documents;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const Printed& document : Documents()) titles.push_back(document.title);
    return titles;
  }

 private:
  std::string settings_;
  std::string output_;
  std::unique_ptr<AccountProcess> process_;
  bool ready_ = false;
};

class AccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Root is where the accounts can be made; these tests are not skipped anywhere else.
    ASSERT_EQ(geteuid(), 0u) << "the account tests must run as root to make their accounts";
    report_tests::RequirePoppler();
    spooler = EnsureAccount(kSpoolerAccount);
    otherSpooler = EnsureAccount(kOtherSpoolerAccount);
    producer = EnsureAccount(kProducerAccount);
    ASSERT_EQ(::chmod(base.Path().c_str(), 0755), 0);
  }

  std::string Path(const std::string& name) const { return base / name; }

  std::unique_ptr<SpoolerRun> StartSpooler(const Account& account,
                                           const std::vector<std::string>& definitions) {
    // Each run has settings and printouts of its own.
    auto run = std::make_unique<SpoolerRun>(account, base.Path().string(),
                                            account.name + "-" + std::to_string(++runs_), definitions);
    EXPECT_TRUE(run->Ready()) << "the spooler side of " << account.name << " did not start";
    return run;
  }

  // Whether `rows` holds the row "<number>|<name>|<status>".
  static bool Shows(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }

  testing_support::TempFolder base;
  int runs_ = 0;
  Account spooler;
  Account otherSpooler;
  Account producer;
};

}  // namespace accounts_test
