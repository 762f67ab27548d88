// Lists: one row per entry of the bound queue, each column showing one field of the entry
// through the column's picture. The rows are read again at every redisplay.
#pragma once

#include <memory>

#include "platform/windows/Control.h"

namespace platform::windows {

class ListControl : public Control {
 public:
  using Control::Control;

  // Checks that every column names a field of the queue's records.
  void BindList(ListSource& source) override;
  bool IsBound() const override { return source_ != nullptr; }
  void Redisplay() override;
  void Input(const UserInput& input) override;

 private:
  ListSource* source_ = nullptr;
};

}  // namespace platform::windows
