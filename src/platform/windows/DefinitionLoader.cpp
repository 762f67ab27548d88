/*
 * Turns a module's definition text into checked window definitions and caches them per module. A
 * lookup by name finds the module's resource, parses it into syntax blocks and walks them: each
 * window reads its own properties, then its status bar and controls, and controls read their
 * children recursively. What a control accepts is decided by its registered kind, with a shared
 * set of properties as the fallback. Value readers report a DefinitionProblem with a line only;
 * the loader catches it and rethrows a DefinitionError that adds the module, window and field. The
 * first problem ends the load.
 */
#include "platform/windows/DefinitionLoader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/windows/ControlKind.h"
#include "platform/windows/DefinitionError.h"
#include "platform/windows/DefinitionValues.h"

namespace platform::windows {

bool ControlDefinition::HasFlag(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

namespace {

// Reads the windows of one module, turning every problem into a DefinitionError that names the
// module, the window, the line and the field.
class ModuleLoader {
 public:
  explicit ModuleLoader(std::string_view module) : module_(module) {}

  std::vector<WindowDefinition> Load(std::string_view text) {
    std::vector<SyntaxBlock> blocks;
    try {
      // Parsing covers the whole text before any window is read, so a syntax error has no window
      // to name and leaves that part empty.
      blocks = ReadDefinitionSyntax(text);
    } catch (const DefinitionProblem& problem) {
      throw DefinitionError(module_, "", problem.Line(), std::nullopt, problem.what());
    }
    std::vector<WindowDefinition> windows;
    std::set<std::string> names;
    for (const SyntaxBlock& block : blocks) {
      if (block.type != "Window") {
        throw DefinitionError(module_, block.name, block.line, std::nullopt,
                              "expected a Window block, got " + block.type);
      }
      // Window names must be unique within the module, compared with case; the lookup by name
      // relies on this, since it returns the first match.
      if (!names.insert(block.name).second) {
        throw DefinitionError(module_, block.name, block.line, std::nullopt, "the window is defined twice");
      }
      windows.push_back(ReadWindow(block));
    }
    return windows;
  }

 private:
  [[noreturn]] void Fail(int line, std::optional<int> field, const std::string& message) const {
    throw DefinitionError(module_, window_, line, field, message);
  }

  WindowDefinition ReadWindow(const SyntaxBlock& block) {
    // Fail reads window_, so it must be set before anything here can go wrong. Clearing the two
    // sets makes field numbers and use-names unique per window, so two windows of a module may
    // both have a field 1.
    window_ = block.name;
    numbers_.clear();
    uses_.clear();
    WindowDefinition window;
    window.module = module_;
    window.name = block.name;
    window.line = block.line;
    bool kindGiven = false;
    for (const SyntaxProperty& property : block.properties) {
      try {
        // The call stands on the left of || on purpose: with kindGiven first, the properties after
        // kind would be skipped unread.
        kindGiven = WindowProperty(window, property) || kindGiven;
      } catch (const DefinitionProblem& problem) {
        Fail(problem.Line(), std::nullopt, problem.what());
      }
    }
    if (!kindGiven) Fail(block.line, std::nullopt, "kind: missing (appframe, mdichild or plain)");
    for (const SyntaxBlock& child : block.blocks) {
      // StatusBar is handled before the registry is asked, because it fills statusZones and makes
      // no control. Its spelling is matched exactly, whereas control kinds are found in any case.
      if (child.type == "StatusBar") {
        StatusBar(window, child);
        continue;
      }
      const ControlKind* kind = FindControlKind(child.type);
      if (kind == nullptr) Fail(child.line, std::nullopt, "unknown control kind " + child.type);
      if (!kind->topLevel) Fail(child.line, std::nullopt, "a " + kind->name + " cannot stand directly in a window");
      window.controls.push_back(ReadControl(child, *kind));
    }
    return window;
  }

  // True for the kind property.
  bool WindowProperty(WindowDefinition& window, const SyntaxProperty& property) {
    // A plain property given twice keeps its last value, while attribute words add up, since each
    // only switches a flag on. An unknown key or word throws, so a misspelling cannot pass
    // unnoticed.
    const std::string& key = property.key;
    if (key == "kind") {
      const std::string kind = ReadText(property);
      if (kind == "appframe") {
        window.kind = WindowKind::AppFrame;
      } else if (kind == "mdichild") {
        window.kind = WindowKind::MdiChild;
      } else if (kind == "plain") {
        window.kind = WindowKind::Plain;
      } else {
        throw DefinitionProblem(property.line, "kind: unknown window kind '" + kind + "'");
      }
      return true;
    }
    if (key == "caption") {
      window.caption = ReadText(property);
    } else if (key == "at") {
      window.at = ReadPlacement(property);
    } else if (key == "font") {
      window.font = ReadFont(property);
    } else if (key == "icon") {
      window.icon = ReadText(property);
    } else if (key == "timer") {
      window.timer = ReadInt(property);
      if (window.timer < 0) throw DefinitionProblem(property.line, "timer: cannot be negative");
    } else if (key == "color") {
      window.color = ReadColor(property);
    } else if (key == "alert") {
      window.alertKeys = ReadKeys(property);
    } else if (key == "attributes") {
      for (const std::string& word : ReadWords(property)) {
        if (word == "system-menu") {
          window.systemMenu = true;
        } else if (word == "min-box") {
          window.minBox = true;
        } else if (word == "max-box") {
          window.maxBox = true;
        } else if (word == "resizable") {
          window.resizable = true;
        } else if (word == "maximized") {
          window.maximized = true;
        } else if (word == "auto-redisplay") {
          window.autoRedisplay = true;
        } else if (word == "modal") {
          window.modal = true;
        } else {
          throw DefinitionProblem(property.line, "attributes: unknown window attribute '" + word + "'");
        }
      }
    } else {
      throw DefinitionProblem(property.line, "unknown window property '" + key + "'");
    }
    return false;
  }

  void StatusBar(WindowDefinition& window, const SyntaxBlock& block) {
    // A non-empty zone list is proof of an earlier StatusBar, because the check at the end of this
    // method refuses one without zones.
    if (!window.statusZones.empty()) Fail(block.line, std::nullopt, "a second StatusBar");
    if (!block.blocks.empty()) Fail(block.blocks[0].line, std::nullopt, "a StatusBar holds no blocks");
    for (const SyntaxProperty& property : block.properties) {
      try {
        if (property.key != "zone") throw DefinitionProblem(property.line, "a StatusBar takes only zone: widths");
        // One zone property may carry several widths and the property may be repeated: "zone: 0
        // 120" gives the same list as "zone: 0 zone: 120".
        for (const SyntaxValue& value : property.values) {
          const int width = ReadInt(property, value);
          if (width < 0) throw DefinitionProblem(property.line, "zone: a width cannot be negative");
          window.statusZones.push_back(width);
        }
      } catch (const DefinitionProblem& problem) {
        Fail(problem.Line(), std::nullopt, problem.what());
      }
    }
    if (window.statusZones.empty()) Fail(block.line, std::nullopt, "a StatusBar needs at least one zone");
  }

  // Reads one control in a fixed order: number, other properties, uniqueness and binding checks,
  // nested blocks, and last the kind's own check, which therefore sees the children too. The
  // caller has already checked that this kind may stand where the block is.
  ControlDefinition ReadControl(const SyntaxBlock& block, const ControlKind& kind) {
    ControlDefinition control;
    control.kind = kind.name;
    control.line = block.line;
    std::optional<int> field;  // known once the number has been read
    // Captures field by reference, so a problem found before the number is known names no field
    // and a later one does.
    const auto fail = [&](const DefinitionProblem& problem) { Fail(problem.Line(), field, problem.what()); };

    // The number first, so that every later message can name the field.
    for (const SyntaxProperty& property : block.properties) {
      if (property.key != "number") continue;
      try {
        control.number = ReadInt(property);
      } catch (const DefinitionProblem& problem) {
        fail(problem);
      }
      // An explicit 0 is refused because 0 in the definition means that the control has no number;
      // leaving the property out is the way to say that.
      if (control.number == 0) Fail(property.line, std::nullopt, "number: 0 is the window itself");
      field = control.number;
      // The set is shared by the whole window, so a nested control cannot reuse the number of a
      // control outside its parent either.
      if (!numbers_.insert(control.number).second) Fail(property.line, field, "the field number is used twice");
    }

    for (const SyntaxProperty& property : block.properties) {
      if (property.key == "number") continue;
      try {
        // The kind is asked first, so it can give a shared key such as "text" a meaning of its
        // own. Only a false answer passes the property on to CommonProperty.
        if (kind.readProperty && kind.readProperty(control, property)) continue;
        CommonProperty(control, kind, property);
      } catch (const DefinitionProblem& problem) {
        fail(problem);
      }
    }
    // Checked after the loop, when the final use-name is known. Controls without one are left out,
    // or the second of them would count as a duplicate.
    if (!control.use.empty() && !uses_.insert(control.use).second) {
      Fail(block.line, field, "the use-name " + control.use + " is used twice");
    }
    // Optional bindings are not checked here: a control of such a kind may do without a number.
    const bool mustBind = kind.binding == BindingKind::Field || kind.binding == BindingKind::Queue;
    if (mustBind && control.number == 0) Fail(block.line, field, "a " + kind.name + " needs a number to be bound");

    for (const SyntaxBlock& child : block.blocks) {
      // Registered kinds win over readBlock: a nested block whose type is also a kind's name is
      // read as a control, and the parent kind's readBlock does not see it.
      const ControlKind* childKind = FindControlKind(child.type);
      if (childKind != nullptr) {
        if (!kind.MayHold(childKind->name, childKind->topLevel)) {
          // A misplaced child is reported at its own line but with the parent's field number, as
          // the child's number has not been read yet.
          Fail(child.line, field, "a " + kind.name + " cannot hold a " + childKind->name);
        }
        // Stands outside the try blocks: the nested call already throws a complete DefinitionError
        // carrying the child's own field.
        control.children.push_back(ReadControl(child, *childKind));
        continue;
      }
      try {
        if (!kind.readBlock || !kind.readBlock(control, child)) {
          throw DefinitionProblem(child.line, "unknown block " + child.type + " in a " + kind.name);
        }
      } catch (const DefinitionProblem& problem) {
        fail(problem);
      }
    }
    try {
      if (kind.check) kind.check(control);
    } catch (const DefinitionProblem& problem) {
      fail(problem);
    }
    return control;
  }

  void CommonProperty(ControlDefinition& control, const ControlKind& kind, const SyntaxProperty& property) {
    const std::string& key = property.key;
    if (key == "use") {
      control.use = ReadText(property);
      // At least one character must follow the question mark, so "?" alone is refused and "?A"
      // passes.
      if (control.use.size() < 2 || control.use[0] != '?') {
        throw DefinitionProblem(property.line, "use: a use-name starts with '?'");
      }
    } else if (key == "at") {
      control.at = ReadPlacement(property);
    } else if (key == "text") {
      control.text = ReadText(property);
    } else if (key == "msg") {
      control.msg = ReadText(property);
    } else if (key == "tip") {
      control.tip = ReadText(property);
    } else if (key == "font") {
      control.font = ReadFont(property);
    } else if (key == "justify") {
      control.justify = ReadJustification(property);
    } else if (key == "color") {
      control.color = ReadColor(property);
    } else if (key == "fill") {
      control.fill = ReadColor(property);
    } else if (key == "icon") {
      control.icon = ReadText(property);
    } else if (key == "alert") {
      control.alertKeys = ReadKeys(property);
    } else if (key == "attributes") {
      for (const std::string& word : ReadWords(property)) {
        if (word == "disabled") {
          control.disabled = true;
        } else if (word == "hidden") {
          control.hidden = true;
        } else if (word == "transparent") {
          // The kind's extra words are kept as text in the order written, for HasFlag to find; the
          // three shared words become bools and do not appear in flags.
          control.transparent = true;
        } else if (std::find(kind.flags.begin(), kind.flags.end(), word) != kind.flags.end()) {
          control.flags.push_back(word);
        } else {
          throw DefinitionProblem(property.line, "attributes: a " + kind.name + " has no attribute '" + word + "'");
        }
      }
    } else {
      throw DefinitionProblem(property.line, "a " + kind.name + " has no property '" + key + "'");
    }
  }

  std::string module_;
  std::string window_;
  std::set<int> numbers_;
  std::set<std::string> uses_;
};

// Modules are keyed by the name as the caller spells it, and entries are only added. The
// unique_ptr keeps each vector at a fixed address, so references to its windows outlive the lock.
struct Library {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<std::vector<WindowDefinition>>, std::less<>> modules;
};

Library& TheLibrary() {
  // Allocated once and not destroyed, so definitions handed out remain usable while static objects
  // are torn down at exit.
  static auto* library = new Library();
  return *library;
}

}  // namespace

std::vector<WindowDefinition> LoadWindowDefinitions(std::string_view module, std::string_view text) {
  return ModuleLoader(module).Load(text);
}

std::string ModuleResourcePath(std::string_view module) {
  // Takes what follows the first '$', or the whole name when there is none: "Q4SPO001" also
  // becomes "windows/q4spo001.wdef".
  std::string file(module.substr(module.find('$') == std::string_view::npos ? 0 : module.find('$') + 1));
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "windows/" + file + ".wdef";
}

const WindowDefinition& FindWindowDefinition(std::string_view module, std::string_view name) {
  Library& library = TheLibrary();
  // Held through the load as well, so two threads asking for the same module do not both read it.
  // The mutex is not recursive: a kind's callbacks run under it during the load and must not call
  // this function.
  std::lock_guard guard(library.mutex);
  auto found = library.modules.find(module);
  if (found == library.modules.end()) {
    const std::string path = ModuleResourcePath(module);
    const std::string_view text = resources::Find(path);
    // Only a null pointer counts as a missing file; a zero-length text with a non-null pointer
    // goes on to the loader.
    if (text.data() == nullptr) {
      throw DefinitionError(std::string(module), std::string(name), 0, std::nullopt,
                            "no definitions file " + path + " among the resources");
    }
    // The module is stored only after it has loaded completely. If loading throws, nothing is
    // cached and the next call tries again.
    auto windows = std::make_unique<std::vector<WindowDefinition>>(LoadWindowDefinitions(module, text));
    found = library.modules.emplace(std::string(module), std::move(windows)).first;
  }
  for (const WindowDefinition& window : *found->second) {
    if (window.name == name) return window;
  }
  throw DefinitionError(std::string(module), std::string(name), 0, std::nullopt, "no such window in the module");
}

}  // namespace platform::windows
