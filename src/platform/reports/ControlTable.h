// The controls of one report by number: the bands and the form, and the strings and images
// inside them, whether defined or created at run time. Each band keeps its controls in the
// order they were added, which is the order they are drawn in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reports/ReportDefinition.h"

namespace platform::reports {

struct Control {
  bool exists = false;
  ControlKind kind = ControlKind::kString;
  int parent = 0;
  std::string useName;
  Rect at;
  std::string text;
  FontSpec font;
  bool hidden = false;
  bool transparent = false;
  // A text laid out at a pitch: its characters share the control's width evenly when its face
  // is drawn by a stand-in (PageRenderer.h).
  bool fixedPitch = false;
  std::vector<int> children;  // bands: the controls they hold, in drawing order
  // The font as last resolved for printing, valid while fontStamp is the report's font stamp.
  std::uint32_t fontIndex = 0;
  std::uint64_t fontStamp = 0;
};

class ControlTable {
 public:
  static constexpr int kHighestNumber = 65535;

  Control* Find(int number);
  const Control* Find(int number) const;

  // Adds a control. A band or form has no parent (0); a string or image needs an existing band
  // or form as its parent and is added after the controls it holds. Fails for a number outside
  // 1..kHighestNumber or already in use.
  [[nodiscard]] bool Create(int number, ControlKind kind, int parent);

  // Removes a control, and with a band the controls it holds; a number without a control is
  // passed over.
  void Destroy(int number);

  // The lowest-numbered band or form of `kind`, or 0 when there is none.
  int FirstOf(ControlKind kind) const;

  // One past the highest number that has ever held a control.
  int End() const { return static_cast<int>(slots_.size()); }

 private:
  std::vector<Control> slots_;
};

}  // namespace platform::reports
