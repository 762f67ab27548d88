// The control kinds of this engine: what each reads from a definition beyond the common
// properties, what it checks, and which run-time control it becomes.
#include <memory>

#include "platform/windows/CheckControl.h"
#include "platform/windows/Control.h"
#include "platform/windows/ControlKind.h"
#include "platform/windows/DefinitionError.h"
#include "platform/windows/DefinitionValues.h"
#include "platform/windows/ImageControl.h"
#include "platform/windows/ListControl.h"
#include "platform/windows/OptionControl.h"
#include "platform/windows/SheetControl.h"
#include "platform/windows/ValueControl.h"

namespace platform::windows {

namespace {

using Reader = std::function<bool(ControlDefinition&, const SyntaxProperty&)>;

// Builds the factory for a control class whose constructor takes just the definition and the kind.
// Returning the base pointer gives the factories of different classes the one function type that
// create needs.
template <class C>
std::function<std::unique_ptr<Control>(const ControlDefinition&, const ControlKind&)> Make() {
  return [](const ControlDefinition& definition, const ControlKind& kind) -> std::unique_ptr<Control> {
    return std::make_unique<C>(definition, kind);
  };
}

// ValueControl takes two more constructor arguments, so Make does not fit. They are captured by
// value because the lambda outlives this call: string passes false and false, entry true and
// false, spin true and true.
std::function<std::unique_ptr<Control>(const ControlDefinition&, const ControlKind&)> MakeValue(bool typed,
                                                                                              bool steps) {
  return [typed, steps](const ControlDefinition& definition, const ControlKind& kind) -> std::unique_ptr<Control> {
    return std::make_unique<ValueControl>(definition, kind, typed, steps);
  };
}

// Like the other property readers here, returns false and leaves the control alone when the key is
// not its own, and true once the property is stored.
bool ReadPictureProperty(ControlDefinition& control, const SyntaxProperty& property) {
  if (property.key != "picture") return false;
  control.picture = ReadPicture(property);
  return true;
}

// Tries the picture reader first and stops if it took the property, so the kinds using this reader
// accept picture, range and step.
bool ReadSpinProperty(ControlDefinition& control, const SyntaxProperty& property) {
  if (ReadPictureProperty(control, property)) return true;
  if (property.key == "range") {
    // The count is checked before either value is indexed. Both bounds are set together, which
    // CheckSpin relies on when it tests only whether the low one is present.
    ExpectValues(property, 2);
    control.rangeLow = ReadInt(property, property.values[0]);
    control.rangeHigh = ReadInt(property, property.values[1]);
    return true;
  }
  if (property.key == "step") {
    control.step = ReadInteger(property);
    return true;
  }
  return false;
}

// Matches exact lower-case names; any other text ends in an error at the property's line. A new
// action needs a branch here and its name in the message.
StandardAction ReadAction(const SyntaxProperty& property) {
  const std::string name = ReadText(property);
  if (name == "close") return StandardAction::Close;
  if (name == "tile") return StandardAction::Tile;
  if (name == "cascade") return StandardAction::Cascade;
  if (name == "arrange") return StandardAction::Arrange;
  if (name == "help-contents") return StandardAction::HelpContents;
  if (name == "help-search") return StandardAction::HelpSearch;
  if (name == "help-on-help") return StandardAction::HelpOnHelp;
  throw DefinitionProblem(property.line, "std: unknown standard action '" + name +
                                             "' (close, tile, cascade, arrange, help-contents, help-search, "
                                             "help-on-help)");
}

bool ReadButtonProperty(ControlDefinition& control, const SyntaxProperty& property) {
  if (property.key == "std") {
    control.action = ReadAction(property);
    // ReadAction accepts the menu actions as well, so tile on a button gets past it and is refused
    // here, while an unknown name is already refused there.
    if (control.action != StandardAction::Close) {
      throw DefinitionProblem(property.line, "std: a button's standard action can only be close");
    }
    return true;
  }
  if (property.key == "key") {
    const std::vector<int> codes = ReadKeys(property);
    // ReadKeys returns a list but a button holds a single code, so the size is checked before
    // codes[0] is read.
    if (codes.size() != 1) throw DefinitionProblem(property.line, "key: a button takes one key");
    control.key = codes[0];
    return true;
  }
  return false;
}

// Unlike a button, an item may have any action ReadAction knows. The check flag stored here later
// decides, in the item kind's create, which control class is built.
bool ReadItemProperty(ControlDefinition& control, const SyntaxProperty& property) {
  if (property.key == "std") {
    control.action = ReadAction(property);
    return true;
  }
  if (property.key == "check") {
    control.checkItem = ReadBool(property);
    return true;
  }
  return false;
}

bool ReadCheckProperty(ControlDefinition& control, const SyntaxProperty& property) {
  if (property.key != "values") return false;
  // The order of the two values matters: with Y and then N, trueValue becomes Y and falseValue N.
  ExpectValues(property, 2);
  control.trueValue = property.values[0].text;
  control.falseValue = property.values[1].text;
  return true;
}

// Does not test for an empty text; the radio kind's check does that, and so also catches a radio
// button with no value property at all.
bool ReadRadioProperty(ControlDefinition& control, const SyntaxProperty& property) {
  if (property.key != "value") return false;
  control.value = ReadText(property);
  return true;
}

// Gathers the column in a local and appends it only after its properties are read and a field is
// found, so a column that fails leaves control.columns as it was. A block of another type returns
// false.
bool ReadColumnBlock(ControlDefinition& control, const SyntaxBlock& block) {
  if (block.type != "Column" && block.type != "column") return false;
  if (!block.blocks.empty()) throw DefinitionProblem(block.blocks[0].line, "a column holds no blocks");
  ListColumn column;
  for (const SyntaxProperty& property : block.properties) {
    if (property.key == "field") {
      column.field = ReadText(property);
    } else if (property.key == "width") {
      column.width = ReadInt(property);
      if (column.width < 0) throw DefinitionProblem(property.line, "width: a column width cannot be negative");
    } else if (property.key == "justify") {
      column.cells = ReadJustification(property);
    } else if (property.key == "header") {
      column.header = ReadText(property);
    } else if (property.key == "header-justify") {
      column.headerJustify = ReadJustification(property);
    } else if (property.key == "picture") {
      column.picture = ReadPicture(property);
    } else if (property.key == "resizable") {
      column.resizable = ReadBool(property);
    } else {
      throw DefinitionProblem(property.line, "unknown column property '" + property.key + "'");
    }
  }
  // Checked after the loop because the properties may come in any order. The column is not
  // appended yet, hence the size plus 1: after two good columns the message says column 3.
  if (column.field.empty()) {
    throw DefinitionProblem(block.line, "column " + std::to_string(control.columns.size() + 1) +
                                            " names no field of the queue");
  }
  control.columns.push_back(std::move(column));
  return true;
}

// Reports at the line of the control itself, since the condition may concern a property that was
// never written and so has no line.
void Require(bool condition, const ControlDefinition& control, const std::string& message) {
  if (!condition) throw DefinitionProblem(control.line, message);
}

void CheckPictured(const ControlDefinition& control) {
  Require(!control.picture.empty(), control, "an " + control.kind + " needs a picture");
}

void CheckSpin(const ControlDefinition& control) {
  Require(!control.picture.empty(), control, "a spin box needs a picture");
  Require(control.step > 0, control, "a spin box's step must be above 0");
  // A spin box without a range passes. ReadSpinProperty sets both bounds or neither, so the high
  // one can be read once the low one is present. A range of 5 to 5 passes, 10 to 1 fails.
  Require(!control.rangeLow || *control.rangeLow <= *control.rangeHigh, control,
          "a spin box's range runs from low to high");
}

void CheckHasChildren(const ControlDefinition& control, const std::string& what) {
  Require(!control.children.empty(), control, "a " + control.kind + " needs at least one " + what);
}

// Sets just the name, so each block below states only what differs from ControlKind's defaults.
ControlKind Kind(std::string name) {
  ControlKind kind;
  kind.name = std::move(name);
  return kind;
}

}  // namespace

// Registers the kinds one by one, each in its own scope, because the descriptor is moved into the
// registry and must not be used again. Names link the kinds: an entry in children such as radio or
// tab has to match the name of a kind registered here.
void RegisterStandardControlKinds() {
  {
    ControlKind kind = Kind("prompt");
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("string");
    kind.binding = BindingKind::Optional;
    kind.readProperty = ReadPictureProperty;
    kind.create = MakeValue(false, false);
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("entry");
    kind.binding = BindingKind::Field;
    kind.focusable = true;
    kind.flags = {"upper", "required", "skip"};
    kind.readProperty = ReadPictureProperty;
    // ReadPictureProperty only stores a picture; this check makes it compulsory for an entry,
    // whereas a string may go without.
    kind.check = CheckPictured;
    kind.create = MakeValue(true, false);
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("spin");
    kind.binding = BindingKind::Field;
    kind.focusable = true;
    kind.flags = {"required", "skip"};
    kind.readProperty = ReadSpinProperty;
    kind.check = CheckSpin;
    kind.create = MakeValue(true, true);
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("button");
    kind.focusable = true;
    kind.choosable = true;
    kind.flags = {"default", "skip"};
    kind.readProperty = ReadButtonProperty;
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("check");
    kind.binding = BindingKind::Field;
    kind.focusable = true;
    kind.choosable = true;
    kind.flags = {"skip"};
    kind.readProperty = ReadCheckProperty;
    kind.create = Make<CheckControl>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("option");
    kind.binding = BindingKind::Field;
    kind.children = {"radio"};
    kind.flags = {"boxed"};
    kind.check = [](const ControlDefinition& control) { CheckHasChildren(control, "radio button"); };
    kind.create = Make<OptionControl>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("radio");
    // Radio buttons are closed to the top level; the option kind names them as its children.
    kind.topLevel = false;
    kind.focusable = true;
    kind.choosable = true;
    kind.readProperty = ReadRadioProperty;
    kind.check = [](const ControlDefinition& control) {
      Require(!control.value.empty(), control, "a radio button needs a value");
    };
    kind.create = Make<RadioControl>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("list");
    kind.binding = BindingKind::Queue;
    kind.focusable = true;
    kind.flags = {"vscroll", "hscroll"};
    kind.readBlock = ReadColumnBlock;
    kind.check = [](const ControlDefinition& control) {
      Require(!control.columns.empty(), control, "a list needs at least one Column");
    };
    kind.create = Make<ListControl>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("sheet");
    kind.focusable = true;
    kind.children = {"tab"};
    kind.check = [](const ControlDefinition& control) { CheckHasChildren(control, "tab"); };
    kind.create = Make<SheetControl>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("tab");
    kind.topLevel = false;
    kind.children = {"*"};
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("image");
    kind.create = Make<ImageControl>();
    RegisterControlKind(std::move(kind));
  }
  {
    // A progress bar: shows a value within its range.
    ControlKind kind = Kind("progress");
    // Shares the spin box's reader for picture, range and step, but not CheckSpin, which would
    // demand a picture.
    kind.readProperty = ReadSpinProperty;
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("box");
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("group");
    kind.children = {"*"};
    kind.flags = {"boxed"};
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("toolbar");
    kind.children = {"*"};
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("menu");
    // A menu lists its own kind, so menus can nest. Items and separators are not top-level kinds
    // and have their place here.
    kind.children = {"menu", "item", "separator"};
    kind.flags = {"window-list"};
    kind.check = [](const ControlDefinition& control) {
      Require(!control.text.empty(), control, "a menu needs a text");
    };
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("item");
    kind.topLevel = false;
    kind.choosable = true;
    kind.binding = BindingKind::Optional;
    kind.readProperty = ReadItemProperty;
    kind.check = [](const ControlDefinition& control) {
      Require(!control.text.empty(), control, "a menu item needs a text");
    };
    // This factory looks at the definition: an item whose check property was true becomes a
    // CheckControl, any other a plain Control. The properties must therefore be read before create
    // runs.
    kind.create = [](const ControlDefinition& definition, const ControlKind& kind) -> std::unique_ptr<Control> {
      if (definition.checkItem) return std::make_unique<CheckControl>(definition, kind);
      return std::make_unique<Control>(definition, kind);
    };
    RegisterControlKind(std::move(kind));
  }
  {
    ControlKind kind = Kind("separator");
    kind.topLevel = false;
    kind.check = [](const ControlDefinition& control) {
      // Number 0 marks a control the program cannot address, so a separator that was given a field
      // number is refused.
      Require(control.number == 0, control, "a separator has no number");
    };
    kind.create = Make<Control>();
    RegisterControlKind(std::move(kind));
  }
}

}  // namespace platform::windows
