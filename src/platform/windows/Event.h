// The events a window procedure receives from its event loop, the key codes that alert keys
// name, and the reasons for which typed input is refused.
#pragma once

#include <string_view>

namespace platform::windows {

enum class EventKind {
  OpenWindow,   // the window has opened; the first event of every window
  CloseWindow,  // the window is asked to close; the loop ends after it
  GainFocus,    // the window became the active one
  Timer,        // the window's timer ran out
  Accepted,     // a button, menu item, check box or option was chosen, or input was taken
  Rejected,     // typed input was refused; the field keeps its value (see Event::rejectCode)
  NewSelection, // a list row, a spin step or a new tab
  Selected,     // a control received the focus
  TabChanging,  // a sheet is about to show another tab
  Sized,        // the window's size changed
  AlertKey,     // an alert key of the window, or an alert key or button of a control
};

std::string_view EventName(EventKind kind);

// Why input was refused (Event::rejectCode).
enum RejectCode : int {
  kNotRejected = 0,
  kRejectRangeHigh = 1,  // above the spin box's high bound
  kRejectRangeLow = 2,   // below its low bound
  kRejectInvalid = 3,    // the picture does not read the text
};

// Key codes (Windows virtual keys; mouse buttons as Windows numbers them).
namespace keys {
inline constexpr int kMouseLeft = 0x01;
inline constexpr int kMouseRight = 0x02;
inline constexpr int kEnter = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kPageUp = 0x21;
inline constexpr int kPageDown = 0x22;
// The code of a key name as definitions write it ("PgUp", "MouseLeft"); 0 when unknown.
int FromName(std::string_view name);
}  // namespace keys

struct Event {
  EventKind kind = EventKind::OpenWindow;
  int field = 0;       // the control; 0 for the window itself; negative numbers are menu items
  int keycode = 0;     // AlertKey: the key or mouse button
  int rejectCode = 0;  // Rejected: a RejectCode

  friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace platform::windows
