// A desktop of its own for one test: an Xvfb server on a free display with openbox managing
// its windows, and the X tools a user's hands and eyes stand for: xdotool types, presses keys
// and clicks through the X test extension; xwininfo, xprop and import report where the windows
// are, which one owns which, their stacking order, and what the screen shows.
#pragma once

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qtview/ChildProcess.h"
#include "qtview/XvfbServer.h"
#include "support/Shell.h"

namespace desktop_test {

using testing_support::Output;
using testing_support::Quoted;
using testing_support::ReadText;
using testing_support::Trimmed;
using testing_support::Within;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(const Rect& inner) const {
    return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
  }
  std::string Text() const {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
  }
};

class XSession {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  XSession() : server_(kScreenWidth, kScreenHeight, {"-ac"}) {
    if (Display().empty()) return;
    manager_ = std::make_unique<qtview_test::ChildProcess>(std::vector<std::string>{"/usr/bin/openbox"},
                                                           std::map<std::string, std::string>{{"DISPLAY", Display()}});
    // openbox has taken the screen once it announces itself on the root window.
    managed_ = Within(20, [&] { return Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
  }
  ~XSession() {
    if (manager_) {
      manager_->Signal(SIGTERM);
      manager_->Wait(5);
    }
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ready() const { return managed_; }
  const std::string& Display() const { return server_.Display(); }

  // Output of an X tool run against this display.
  std::string Run(const std::string& command) const { return Output("DISPLAY=" + Display() + " " + command + " 2>/dev/null"); }

  // The visible top-level windows whose title is exactly `title`, as X window ids.
  std::vector<unsigned long> WindowsTitled(const std::string& title) const {
    std::string escaped;
    for (char c : title) {
      if (std::string("()[].*+?^$|\\").find(c) != std::string::npos) escaped += '\\';
      escaped += c;
    }
    return WindowsMatching("^" + escaped + "$");
  }

  // The visible top-level windows whose title matches the extended regular expression.
  std::vector<unsigned long> WindowsMatching(const std::string& pattern) const {
    std::vector<unsigned long> ids;
    std::istringstream lines(Run("xdotool search --onlyvisible --name " + Quoted(pattern)));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) ids.push_back(std::stoul(line));
    return ids;
  }

  // Waits up to `seconds` for one visible window titled `title`.
  std::optional<unsigned long> WaitForWindow(const std::string& title, double seconds = 20) const {
    std::optional<unsigned long> found;
    Within(seconds, [&] {
      const auto ids = WindowsTitled(title);
      if (!ids.empty()) found = ids.front();
      return found.has_value();
    });
    return found;
  }

  bool WaitUntilGone(const std::string& title, double seconds = 20) const {
    return Within(seconds, [&] { return WindowsTitled(title).empty(); });
  }

  std::string Title(unsigned long window) const {
    return Trimmed(Run("xdotool getwindowname " + std::to_string(window)));
  }

  // The window's client area on the screen.
  Rect Geometry(unsigned long window) const {
    const std::string info = Run("xwininfo -id " + std::to_string(window));
    auto field = [&](const std::string& name) {
      const auto at = info.find(name);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
    };
    return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:")};
  }

  // Left, right, top and bottom of the decoration openbox draws around the window.
  std::vector<int> FrameExtents(unsigned long window) const { return Numbers(Run("xprop -id " + std::to_string(window) + " _NET_FRAME_EXTENTS"), '='); }

  std::optional<unsigned long> TransientFor(unsigned long window) const {
    const std::string text = Run("xprop -id " + std::to_string(window) + " WM_TRANSIENT_FOR");
    const auto at = text.find("# 0x");
    if (at == std::string::npos) return std::nullopt;
    return std::stoul(text.substr(at + 2), nullptr, 16);
  }

  // The managed windows from the bottom of the stack to its top.
  std::vector<unsigned long> Stacking() const {
    std::vector<unsigned long> ids;
    const std::string text = Run("xprop -root _NET_CLIENT_LIST_STACKING");
    for (auto at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
      ids.push_back(std::stoul(text.substr(at), nullptr, 16));
    return ids;
  }

  bool IsAbove(unsigned long upper, unsigned long lower) const {
    const auto stack = Stacking();
    const auto u = std::find(stack.begin(), stack.end(), upper);
    const auto l = std::find(stack.begin(), stack.end(), lower);
    return u != stack.end() && l != stack.end() && u > l;
  }

  bool IsMaximised(unsigned long window) const {
    const std::string state = Run("xprop -id " + std::to_string(window) + " _NET_WM_STATE");
    return state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
           state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
  }

  std::optional<unsigned long> ActiveWindow() const {
    const std::string id = Trimmed(Run("xdotool getactivewindow"));
    if (id.empty()) return std::nullopt;
    return std::stoul(id);
  }

  // Key presses as xdotool names them ("alt+t", "Return", "Tab"), to the window with the focus.
  void Keys(const std::string& keys) const { Run("xdotool key --delay 80 " + keys); }
  void Type(const std::string& text) const { Run("xdotool type --delay 60 " + Quoted(text)); }
  void Click(int x, int y) const {
    Run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  // A click on the close button that openbox draws at the right end of the window's title bar.
  void ClickCloseBox(unsigned long window) const {
    const Rect client = Geometry(window);
    const auto extents = FrameExtents(window);
    const int top = extents.size() == 4 ? extents[2] : 20;
    Click(client.x + client.width - 8, client.y - top / 2 - 1);
  }

  // The title bar of the active MDI child inside `area` (the frame's client area), on the
  // screen: Qt draws it as a band of the highlight blue, at least 150 pixels long. nullopt when
  // no such band shows.
  std::optional<Rect> ActiveChildTitleBar(const Rect& area) const {
    const std::string image = Run("import -window root -crop " + area.Text() + " -depth 8 ppm:-");
    std::istringstream header(image);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    if (magic != "P6" || width <= 0 || height <= 0) return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    if (image.size() < start + static_cast<std::size_t>(width) * height * 3) return std::nullopt;
    auto isTitleBlue = [&](int px, int py) {
      const auto* p = reinterpret_cast<const unsigned char*>(image.data() + start +
                                                             (static_cast<std::size_t>(py) * width + px) * 3);
      return p[2] > 150 && p[2] > p[0] + 80 && p[1] > 90;
    };
    std::optional<Rect> bar;
    for (int py = 0; py < height; ++py) {
      int run = 0, best = 0, bestEnd = -1;
      for (int px = 0; px < width; ++px) {
        run = isTitleBlue(px, py) ? run + 1 : 0;
        if (run > best) best = run, bestEnd = px;
      }
      if (best >= 150) {
        if (!bar) bar = Rect{area.x + bestEnd - best + 1, area.y + py, best, 0};
        bar->height = area.y + py - bar->y + 1;
      } else if (bar) {
        break;
      }
    }
    return bar;
  }

  bool Screenshot(const std::string& path) const {
    return std::system(("DISPLAY=" + Display() + " import -window root " + Quoted(path) + " 2>/dev/null").c_str()) == 0;
  }

 private:
  static std::vector<int> Numbers(const std::string& text, char after) {
    std::vector<int> numbers;
    const auto at = text.find(after);
    if (at == std::string::npos) return numbers;
    std::istringstream in(text.substr(at + 1));
    for (std::string item; std::getline(in, item, ',');) numbers.push_back(std::atoi(item.c_str()));
    return numbers;
  }

  qtview_test::XvfbServer server_;
  std::unique_ptr<qtview_test::ChildProcess> manager_;
  bool managed_ = false;
};

}  // namespace desktop_test
