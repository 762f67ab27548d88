// Controls that show one value through a picture: strings (shown only), entries and spin boxes
// (the user types; a spin box also steps). Typed input is read through the picture and, for a
// spin box, checked against its range; what fits is stored into the bound field and Accepted,
// what does not is Rejected with its reason and the field keeps its value.
#pragma once

#include <optional>

#include "platform/windows/Control.h"

namespace platform::windows {

class ValueControl : public Control {
 public:
  // `typed`: the user types into it; `steps`: it has arrows (spin box).
  ValueControl(const ControlDefinition& definition, const ControlKind& kind, bool typed, bool steps);

  void BindField(files::FieldRef field) override;
  bool IsBound() const override { return field_.has_value(); }
  files::FieldRef* BoundField() override { return field_ ? &*field_ : nullptr; }
  void Redisplay() override;
  void Input(const UserInput& input) override;

 private:
  void Type(const std::string& typed);
  void Step(int direction);

  std::optional<files::FieldRef> field_;
  bool typed_;
  bool steps_;
};

}  // namespace platform::windows
