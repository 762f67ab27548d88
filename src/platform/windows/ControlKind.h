// The registry of control kinds. Each kind says what it binds to, where it may stand, which of
// its own properties and nested blocks it reads from a definition, and how its run-time control
// is made. The loader and the window ask the registry and never switch on a kind's name, so a
// new kind is one more registration.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/Definition.h"
#include "platform/windows/DefinitionValues.h"

namespace platform::windows {

class Control;

enum class BindingKind {
  None,      // never bound (prompts, buttons, boxes)
  Optional,  // may be bound to a field (strings, check items)
  Field,     // must be bound to a field before the window opens (entries, check boxes)
  Queue,     // must be bound to a queue (lists)
};

struct ControlKind {
  std::string name;  // lower case, as definitions write it in any case ("Entry" is "entry")
  BindingKind binding = BindingKind::None;
  bool topLevel = true;   // may stand directly in a window
  bool focusable = false; // can take the focus
  bool choosable = false; // the user can choose it (buttons, items, check boxes, radios)
  // Kinds it may hold; "*" stands for every kind that may stand in a window.
  std::vector<std::string> children;
  // Attribute words it accepts besides disabled, hidden and transparent.
  std::vector<std::string> flags;

  // Reads a property of the kind's own; false when the key is not one of them. Throws
  // DefinitionProblem for a bad value.
  std::function<bool(ControlDefinition&, const SyntaxProperty&)> readProperty;
  // Reads a nested block that is not a control (a list's Column); false when unknown.
  std::function<bool(ControlDefinition&, const SyntaxBlock&)> readBlock;
  // Checks the whole definition once read; throws DefinitionProblem.
  std::function<void(const ControlDefinition&)> check;
  // Makes the run-time control.
  std::function<std::unique_ptr<Control>(const ControlDefinition&, const ControlKind&)> create;

  bool MayHold(std::string_view child, bool childIsTopLevel) const;
};

// Adds a kind, or replaces the kind of the same name.
void RegisterControlKind(ControlKind kind);
// The kind of that name in any case; nullptr when none is registered.
const ControlKind* FindControlKind(std::string_view name);

// Registers the kinds this engine brings (prompt, string, entry, button, check, option, radio,
// spin, list, sheet, tab, image, box, group, toolbar, menu, item, separator). Called once by the
// registry before its first lookup.
void RegisterStandardControlKinds();

}  // namespace platform::windows
