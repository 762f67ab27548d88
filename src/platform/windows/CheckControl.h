// Check boxes and check items of menus. Choosing one toggles its check mark; when bound, the
// field receives the true value when ticked and the false value when cleared, and a redisplay
// ticks it exactly when the field holds the true value.
#pragma once

#include <optional>
#include <string>

#include "platform/windows/Control.h"

namespace platform::windows {

class CheckControl : public Control {
 public:
  CheckControl(const ControlDefinition& definition, const ControlKind& kind);

  void BindField(files::FieldRef field) override;
  bool IsBound() const override { return field_.has_value(); }
  files::FieldRef* BoundField() override { return field_ ? &*field_ : nullptr; }
  void Redisplay() override;
  void Set(Prop prop, const PropertyValue& value) override;
  void Input(const UserInput& input) override;

 private:
  void Store(bool checked);

  std::optional<files::FieldRef> field_;
  std::string trueValue_;
  std::string falseValue_;
};

}  // namespace platform::windows
