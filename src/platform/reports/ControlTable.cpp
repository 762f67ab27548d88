/*
 * Keeps a report's controls in a vector indexed by control number, with an exists flag for the
 * slots in use; 0 means no control, so slot 0 stays empty. Create links a string or image into its
 * band's children and Destroy unlinks it, both through Find. The vector only grows, so a pointer
 * from Find holds until a Create with a higher number than before.
 */
#include "platform/reports/ControlTable.h"

#include <algorithm>

namespace platform::reports {

Control* ControlTable::Find(int number) {
  if (number <= 0 || number >= End()) return nullptr;
  Control& control = slots_[static_cast<std::size_t>(number)];
  return control.exists ? &control : nullptr;
}

const Control* ControlTable::Find(int number) const {
  return const_cast<ControlTable*>(this)->Find(number);
}

bool ControlTable::Create(int number, ControlKind kind, int parent) {
  if (number <= 0 || number > kHighestNumber || Find(number) != nullptr) return false;
  if (IsBand(kind)) {
    if (parent != 0) return false;
  } else {
    const Control* holder = Find(parent);
    if (holder == nullptr || !IsBand(holder->kind)) return false;
  }
  // Growing moves the slots, so holder above must not be used after this; the parent is looked up
  // again below.
  if (number >= End()) slots_.resize(static_cast<std::size_t>(number) + 1);
  Control& control = slots_[static_cast<std::size_t>(number)];
  // The slot keeps the capacity of its strings from an earlier control of the same number.
  control.exists = true;
  control.kind = kind;
  control.parent = parent;
  control.useName.clear();
  control.at = Rect{};
  control.text.clear();
  control.font = FontSpec{};
  control.hidden = false;
  control.transparent = false;
  control.children.clear();
  control.fontStamp = 0;
  if (parent != 0) Find(parent)->children.push_back(number);
  return true;
}

void ControlTable::Destroy(int number) {
  Control* control = Find(number);
  if (control == nullptr) return;
  // A band's parent is 0, for which Find gives null, so a band has no siblings to leave.
  if (Control* holder = Find(control->parent)) {
    auto& siblings = holder->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), number), siblings.end());
  }
  control->exists = false;
  // A band takes the controls it holds with it.
  const std::vector<int> held = std::move(control->children);
  control->children.clear();
  // One level is enough, since Create lets only bands hold controls.
  for (int child : held) {
    if (Control* c = Find(child)) c->exists = false;
  }
}

int ControlTable::FirstOf(ControlKind kind) const {
  for (int number = 1; number < End(); ++number) {
    const Control& control = slots_[static_cast<std::size_t>(number)];
    if (control.exists && control.kind == kind) return number;
  }
  return 0;
}

}  // namespace platform::reports
