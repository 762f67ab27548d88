// A scripted walk through one window of the real program on a real desktop: a table of steps,
// each a name, the keys or clicks of a user, and what must then hold. After every step the
// program must still run and its Qt thread must be idle and answering (the frame's status-bar
// clock goes on ticking, unless a maximised window covers the frame); a walk stops at its first
// failing step and names it. At the end SIGTERM must still end the program with exit code 0.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ProgramRun.h"
#include "desktop/SettingsFiles.h"
#include "desktop/XSession.h"
#include "support/TempFolder.h"

namespace desktop_test {

inline const std::string kInactiveTitle = "(InActive) Quorvant Q4.xx1 Print Spooler";
inline const std::string kActiveTitle = "(Active) Quorvant Q4.xx1 Print Spoolers";
inline const std::string kPausedTitle = "(Paused) Quorvant Q4.xx1 Print Spoolers";

// "" when the step's condition holds; otherwise what was seen against what was expected.
using Check = std::function<std::string()>;

struct Step {
  std::string name;
  std::function<void()> act;
  Check check;                 // polled until it holds or its deadline passes
  bool frameCovered = false;   // a maximised window hides the frame's clock
  double deadline = 20;
};

class DesktopWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Q4_BINARY_DIR "/q4spooler")) << "build the q4spooler target first";
    ASSERT_TRUE(fs::exists(Q4_BINARY_DIR "/spr-pap.tps")) << "build the paper table first";
    ASSERT_TRUE(x.Ready()) << "Xvfb with openbox did not come up";
    fs::copy_file(Q4_BINARY_DIR "/spr-pap.tps", work.Path() / "spr-pap.tps");
    fs::create_directories(Jobs());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    shots_ = ShotFolder() / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(shots_);
    fs::create_directories(shots_);
  }

  void TearDown() override {
    if (program_ && program_->Running()) {
      int code = -1;
      program_->Terminate(&code);
    }
  }

  static fs::path ShotFolder() { return fs::path(Q4_BINARY_DIR) / "tests" / "desktop-screenshots"; }
  fs::path Jobs() const { return home.Path() / "QVSPOOL"; }

  void Start(const std::optional<UserAccount>& user = std::nullopt) {
    program_ = std::make_unique<ProgramRun>(x, work.Path(), home.Path(), user);
    frame_.reset();
    Within(30, [&] {
      const auto ids = x.WindowsMatching("Quorvant Q4\\.xx1 Print Spooler");
      if (!ids.empty()) frame_ = ids.front();
      return frame_.has_value();
    });
    ASSERT_TRUE(frame_.has_value()) << "the frame did not open; the X server lists:\n" << x.Run("xwininfo -root -tree");
  }

  ProgramRun& Program() { return *program_; }

  // Runs the steps in order; stops at the first that fails and reports it by name.
  bool Walk(const std::vector<Step>& steps) {
    if (!frame_) return false;  // Start() has reported why
    bool walked = true;
    for (const Step& step : steps) {
      ++stepNumber_;
      mdiBefore_ = MdiAreaHash();
      if (step.act) step.act();
      std::string problem;
      if (step.check) {
        Within(step.deadline, [&] { return (problem = step.check()).empty(); });
      }
      if (problem.empty()) problem = program_->WaitUntilIdle();
      if (problem.empty() && !step.frameCovered) problem = FrameAnswers();
      Shot(step.name);
      if (!problem.empty()) {
        ADD_FAILURE() << "step \"" << step.name << "\": " << problem;
        // Later steps build on this one; Q4_WALK_ALL_STEPS=1 runs them anyway while the
        // program still runs, to see every fault in one go.
        if (std::getenv("Q4_WALK_ALL_STEPS") == nullptr || !program_->Running()) return false;
        walked = false;
      }
    }
    return walked;
  }

  // SIGTERM ends the program with exit code 0.
  void ExpectSigtermEndsNormally() {
    if (!program_) return;
    int code = -1;
    const std::string problem = program_->Terminate(&code);
    EXPECT_EQ(problem, "") << "after SIGTERM";
    if (problem.empty()) {
      EXPECT_EQ(code, 0) << "exit code after SIGTERM";
    }
  }

  void Shot(const std::string& step) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", stepNumber_);
    std::string name = std::string(number) + "-" + step;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    x.Screenshot((shots_ / (name + ".png")).string());
  }

  // --- what a step can check -------------------------------------------------------------

  Check FrameTitle(const std::string& expected) {
    return [this, expected] {
      const std::string title = x.Title(*frame_);
      return title == expected ? "" : "frame title: got \"" + title + "\", expected \"" + expected + "\"";
    };
  }

  Check WindowOpen(const std::string& title) {
    return [this, title] { return x.WindowsTitled(title).empty() ? "no window \"" + title + "\" is shown" : ""; };
  }

  Check WindowClosed(const std::string& title) {
    return [this, title] { return x.WindowsTitled(title).empty() ? "" : "the window \"" + title + "\" is still shown"; };
  }

  Check Stored(const std::string& file, const std::string& query, const std::string& expected) {
    return [this, file, query, expected] {
      const std::string got = Query(work.Path() / file, query);
      return got == expected ? "" : file + " (" + query + "): got \"" + got + "\", expected \"" + expected + "\"";
    };
  }

  Check FileExists(const fs::path& path, bool expected) {
    return [path, expected] {
      const bool there = fs::exists(path);
      if (there == expected) return std::string();
      return path.filename().string() + (there ? " is still there, expected it gone" : " is gone, expected it there");
    };
  }

  // The frame's client area shows something else than before the step's keys.
  Check MdiAreaChanged() {
    return [this] { return MdiAreaHash() != mdiBefore_ ? "" : "the frame's window area did not change"; };
  }

  // The active MDI child's title bar lies wholly inside the frame's window area: the child was
  // not placed partly outside it.
  Check ChildInsideFrame() {
    return [this]() -> std::string {
      Rect area = x.Geometry(*frame_);
      const auto bar = x.ActiveChildTitleBar(area);
      if (!bar) return "no active MDI child's title bar shows in the frame";
      if (bar->x + bar->width >= area.x + area.width - 3)
        return "the active MDI child's title bar at " + bar->Text() + " runs to the frame's edge at " + area.Text() +
               ": the child lies partly outside the frame";
      return "";
    };
  }

  // A dialog lies inside the screen and over the middle of its owner, is stacked above the
  // owner, carries WM_TRANSIENT_FOR for it and has the focus (so typed keys reach it).
  Check DialogOver(const std::string& title, std::function<std::optional<unsigned long>()> owner) {
    return [this, title, owner] () -> std::string {
      const auto dialog = x.WindowsTitled(title);
      if (dialog.empty()) return "no window \"" + title + "\" is shown";
      const auto ownerId = owner();
      if (!ownerId) return "the owner of \"" + title + "\" is not shown";
      const Rect box = x.Geometry(dialog.front());
      const Rect screen{0, 0, XSession::kScreenWidth, XSession::kScreenHeight};
      const Rect under = x.Geometry(*ownerId);
      const std::string name = "\"" + title + "\"";
      std::vector<std::string> problems;
      if (!screen.Contains(box)) problems.push_back(name + " at " + box.Text() + " is not inside the screen " + screen.Text());
      if (!under.Contains(box)) problems.push_back(name + " at " + box.Text() + " is not inside its owner at " + under.Text());
      // Placed over its owner, not at a corner of the screen: its centre in the owner's middle half.
      const int cx = box.x + box.width / 2, cy = box.y + box.height / 2;
      if (std::abs(cx - (under.x + under.width / 2)) > under.width / 4 ||
          std::abs(cy - (under.y + under.height / 2)) > under.height / 4)
        problems.push_back(name + " at " + box.Text() + " is not centred over its owner at " + under.Text());
      const auto transient = x.TransientFor(dialog.front());
      if (transient != ownerId)
        problems.push_back(name + " WM_TRANSIENT_FOR: got " + (transient ? std::to_string(*transient) : "none") +
                           ", expected " + std::to_string(*ownerId));
      if (!x.IsAbove(dialog.front(), *ownerId)) problems.push_back(name + " is not stacked above its owner");
      if (x.ActiveWindow() != dialog.front()) problems.push_back(name + " does not have the focus");
      std::string joined;
      for (const std::string& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
      return joined;
    };
  }

  std::optional<unsigned long> Frame() const { return frame_; }
  std::function<std::optional<unsigned long>()> FrameOwner() {
    return [this] { return frame_; };
  }
  std::function<std::optional<unsigned long>()> Owner(const std::string& title) {
    return [this, title] () -> std::optional<unsigned long> {
      const auto ids = x.WindowsTitled(title);
      if (ids.empty()) return std::nullopt;
      return ids.front();
    };
  }

  static Check All(std::vector<Check> checks) {
    return [checks] {
      for (const Check& check : checks)
        if (std::string problem = check(); !problem.empty()) return problem;
      return std::string();
    };
  }

  // A click on the close box of the frame's active MDI child.
  std::function<void()> ClickChildCloseBox() {
    return [this] {
      // Qt draws the close box at the right end of the title bar.
      if (const auto bar = x.ActiveChildTitleBar(x.Geometry(*frame_)))
        x.Click(bar->x + bar->width - 14, bar->y + bar->height / 2);
      else
        ADD_FAILURE() << "no active MDI child's title bar shows in the frame";
    };
  }

  std::function<void()> Keys(const std::string& keys) {
    return [this, keys] { x.Keys(keys); };
  }
  std::function<void()> TypeThen(const std::string& before, const std::string& text, const std::string& after) {
    return [this, before, text, after] {
      if (!before.empty()) x.Keys(before);
      x.Type(text);
      if (!after.empty()) x.Keys(after);
    };
  }

  XSession x;
  testing_support::TempFolder work;
  testing_support::TempFolder home;

 private:
  std::string Hash(const Rect& area) const {
    if (area.width <= 0 || area.height <= 0) return "";
    return x.Run("import -window root -crop " + area.Text() + " rgb:- | md5sum");
  }
  std::string MdiAreaHash() const {
    if (!frame_) return "";
    Rect area = x.Geometry(*frame_);
    area.y += 30;
    area.height -= 60;  // below the menu bar, above the status bar
    return Hash(area);
  }

  // The clock in the frame's status bar moves on within a few seconds.
  std::string FrameAnswers() const {
    if (!frame_) return "no frame";
    Rect strip = x.Geometry(*frame_);
    strip.y += strip.height - 24;
    strip.height = 24;
    const std::string first = Hash(strip);
    const bool moved = Within(8, [&] { return Hash(strip) != first; });
    return moved ? "" : "the frame's status-bar clock stopped: the Qt thread does not repaint";
  }

  std::unique_ptr<ProgramRun> program_;
  std::optional<unsigned long> frame_;
  std::string mdiBefore_;
  fs::path shots_;
  int stepNumber_ = 0;
};

}  // namespace desktop_test
