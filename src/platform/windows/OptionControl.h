// Option groups and their radio buttons. Choosing a radio button stores its value into the
// option's field; a redisplay marks the first radio button whose value the field holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/windows/Control.h"

namespace platform::windows {

class RadioControl : public Control {
 public:
  RadioControl(const ControlDefinition& definition, const ControlKind& kind)
      : Control(definition, kind), value_(definition.value) {}
  const std::string& Value() const { return value_; }
  void Input(const UserInput& input) override;

 private:
  std::string value_;
};

class OptionControl : public Control {
 public:
  using Control::Control;

  void BindField(files::FieldRef field) override { field_ = field; }
  bool IsBound() const override { return field_.has_value(); }
  files::FieldRef* BoundField() override { return field_ ? &*field_ : nullptr; }
  void Redisplay() override;
  void ChildChosen(Control& child) override;

 private:
  std::vector<RadioControl*> Radios();

  std::optional<files::FieldRef> field_;
};

}  // namespace platform::windows
