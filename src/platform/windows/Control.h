// A control of a window at run time: its state (ControlState), its binding, and what it does
// with the user's input. Subclasses add what their kind needs (pictures and typed input, check
// marks, options, lists, sheets, images); kinds that need nothing more use this class as it is.
#pragma once

#include <vector>

#include "platform/files/FieldRef.h"
#include "platform/windows/ControlKind.h"
#include "platform/windows/Event.h"
#include "platform/windows/ListSource.h"
#include "platform/windows/Property.h"
#include "platform/windows/Snapshot.h"
#include "platform/windows/UserInput.h"

namespace platform::windows {

// What a control needs of the window that holds it.
class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // Queues an event for the window's procedure (handed out by its next Accept).
  virtual void Emit(const Event& event) = 0;
  // Tells the view that the control's state changed.
  virtual void ControlChanged(const class Control& control) = 0;
  virtual void RunStandardAction(StandardAction action) = 0;
  virtual std::vector<class Control*> ChildrenOf(int id) = 0;
  virtual class Control* ControlById(int id) = 0;
  virtual const std::string& WindowName() const = 0;
  virtual const FontSpec& WindowFont() const = 0;
};

class Control {
 public:
  Control(const ControlDefinition& definition, const ControlKind& kind);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Called once when the window takes the control in.
  void Attach(ControlHost& host, int id, int parentId);

  const ControlState& State() const { return state_; }
  const ControlKind& Kind() const { return *kind_; }
  int Number() const { return state_.number; }
  int Id() const { return state_.id; }

  // Bindings; the defaults refuse (a kind that binds nothing).
  virtual void BindField(files::FieldRef field);
  virtual void BindList(ListSource& source);
  virtual bool IsBound() const { return false; }
  // The bound field; nullptr when the control has none.
  virtual files::FieldRef* BoundField() { return nullptr; }

  // Shows the bound field or queue again.
  virtual void Redisplay() {}

  virtual void Set(Prop prop, const PropertyValue& value);
  virtual PropertyValue Get(Prop prop) const;

  // The user's input; the window has checked that the control is enabled and visible.
  virtual void Input(const UserInput& input);
  // A control it holds was chosen (a radio button in an option).
  virtual void ChildChosen(Control& child) {}
  // A control it holds receives the focus and must be visible.
  virtual void ShowChild(Control& child) {}

  // Whether the focus can rest on it now.
  bool TakesFocus() const { return kind_->focusable && !state_.disabled && !state_.hidden; }

 protected:
  ControlState& MutableState() { return state_; }
  ControlHost& Host() const;
  void Emit(EventKind kind, int keycode = 0, int rejectCode = 0);
  void Changed();
  [[noreturn]] void Refuse(const std::string& message) const;

 private:
  ControlState state_;
  const ControlKind* kind_;
  ControlHost* host_ = nullptr;
};

}  // namespace platform::windows
