// A window's timer, in hundredths of a second. Setting it restarts the interval; 0 stops it.
// Ticks fall due one interval apart, counted from the setting; a tick that is due and not yet
// taken is pending, and ticks missed while the window was busy merge into that one.
#pragma once

#include <chrono>
#include <optional>

namespace platform::windows {

class WindowTimer {
 public:
  using Clock = std::chrono::steady_clock;

  void Set(int hundredths, Clock::time_point now) {
    hundredths_ = hundredths > 0 ? hundredths : 0;
    if (hundredths_ > 0) due_ = now + Interval();
  }
  int Hundredths() const { return hundredths_; }

  // When the next tick falls due; nullopt while stopped.
  std::optional<Clock::time_point> Due() const {
    if (hundredths_ == 0) return std::nullopt;
    return due_;
  }
  bool Pending(Clock::time_point now) const { return hundredths_ > 0 && now >= due_; }

  // Takes the pending tick, if there is one; the next falls due at the first interval
  // boundary after `now`.
  bool Take(Clock::time_point now) {
    if (!Pending(now)) return false;
    const auto interval = Interval();
    const auto behind = (now - due_) / interval + 1;
    due_ += interval * behind;
    return true;
  }

 private:
  Clock::duration Interval() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(10) * hundredths_);
  }

  int hundredths_ = 0;
  Clock::time_point due_{};
};

}  // namespace platform::windows
