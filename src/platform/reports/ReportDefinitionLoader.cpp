/*
 * Turns a module's definition text into checked report records and hands out reports of
 * compiled-in modules from a process-wide library. The text is first parsed into generic syntax
 * blocks; a Loader then maps each top-level block to a report, its properties to fields and its
 * nested blocks to a flat list of controls that name their parent by number. Low-level problems
 * carry just a line and a message, so they are caught where the report and control are known and
 * rethrown as ReportDefinitionError. The first problem ends the load, so a caller gets a module's
 * reports complete or not at all.
 */
#include "platform/reports/ReportDefinitionLoader.h"

#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "platform/reports/ReportDefinitionError.h"
#include "platform/resources/Resources.h"
#include "platform/definitions/DefinitionProblem.h"
#include "platform/definitions/DefinitionSyntax.h"
#include "platform/definitions/PropertyValues.h"

namespace platform::reports {

namespace {

using platform::definitions::DefinitionProblem;
using platform::definitions::SyntaxBlock;
using platform::definitions::SyntaxProperty;
using platform::definitions::SyntaxValue;

// Throws the low-level problem type; LoadReport and LoadControl catch it and add the module,
// report and control.
[[noreturn]] void Fail(const SyntaxProperty& property, const std::string& message) {
  throw DefinitionProblem(property.line, property.key + ": " + message);
}

Rect ReadAt(const SyntaxProperty& property) {
  const platform::definitions::Placement at = platform::definitions::ReadPlacement(property);
  return Rect{at.x.value_or(0), at.y.value_or(0), at.width.value_or(0), at.height.value_or(0)};
}

std::optional<double> Number(const SyntaxValue& value) {
  if (value.quoted || value.text.empty()) return std::nullopt;
  double number = 0;
  const char* end = value.text.data() + value.text.size();
  const auto [stop, error] = std::from_chars(value.text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// face [size [style...]]: the size in points, fractions allowed; the style a number or words.
void ReadFont(const SyntaxProperty& property, FontSpec& font) {
  if (property.values.empty() || property.values.size() > 8) {
    Fail(property, "expected a face, then optionally a size and a style");
  }
  font.face = property.values[0].text;
  if (property.values.size() >= 2) {
    const std::optional<double> size = Number(property.values[1]);
    if (!size || *size < 0 || *size > 1000) Fail(property, "'" + property.values[1].text + "' is not a font size");
    font.size = *size;
  }
  // The style packs a weight in the low bits and flags from 0x1000 upward into one int: bold
  // italic is 700 | 0x1000 = 0x12BC. With no style given it ends as 0.
  int style = 0;
  for (std::size_t i = 2; i < property.values.size(); ++i) {
    const SyntaxValue& value = property.values[i];
    const std::optional<double> number = Number(value);
    // The range is tested before the cast, because casting a double that does not fit an int is
    // undefined. A fraction such as 400.5 fails the last test and is rejected as an unknown style.
    if (number && *number >= 0 && *number <= 0xFFFF && *number == static_cast<int>(*number)) {
      style += static_cast<int>(*number);
    } else if (value.text == "regular") {
      style += 400;
    } else if (value.text == "bold") {
      style += 700;
    } else if (value.text == "italic") {
      style |= 0x1000;
    } else if (value.text == "underline") {
      style |= 0x2000;
    } else if (value.text == "strikeout") {
      style |= 0x4000;
    } else {
      Fail(property, "unknown font style '" + value.text + "'");
    }
  }
  font.style = style;
}

// The caller passes one target and null for the other, and the null decides which words are
// refused: landscape on a control or hidden on a report is an unknown attribute.
void ReadAttributes(const SyntaxProperty& property, ControlDefinition* control, ReportDefinition* report) {
  for (const std::string& word : platform::definitions::ReadWords(property)) {
    if (control != nullptr && word == "hidden") {
      control->hidden = true;
    } else if (control != nullptr && word == "transparent") {
      control->transparent = true;
    } else if (report != nullptr && word == "landscape") {
      report->landscape = true;
    } else {
      Fail(property, "unknown attribute '" + word + "'");
    }
  }
}

class Loader {
 public:
  explicit Loader(std::string_view module) : module_(module) {}

  std::vector<ReportDefinition> Load(std::string_view text) {
    std::vector<SyntaxBlock> blocks;
    try {
      blocks = platform::definitions::ReadDefinitionSyntax(text);
    } catch (const DefinitionProblem& problem) {
      // A syntax problem arises before any block is known, so the report name stays empty.
      throw ReportDefinitionError(module_, "", problem.Line(), std::nullopt, problem.what());
    }
    std::vector<ReportDefinition> reports;
    std::set<std::string> names;
    for (const SyntaxBlock& block : blocks) {
      if (block.type != "Report") {
        throw ReportDefinitionError(module_, block.name, block.line, std::nullopt,
                                    "expected a block 'Report NAME {', got '" + block.type + "'");
      }
      if (!names.insert(block.name).second) {
        throw ReportDefinitionError(module_, block.name, block.line, std::nullopt, "the report is defined twice");
      }
      reports.push_back(LoadReport(block));
    }
    return reports;
  }

 private:
  ReportDefinition LoadReport(const SyntaxBlock& block) {
    ReportDefinition report;
    report.module = module_;
    report.name = block.name;
    // Control numbers must be unique within one report, not across the module, so the set starts
    // afresh here.
    numbers_.clear();
    try {
      for (const SyntaxProperty& property : block.properties) {
        if (property.key == "at") {
          report.detailArea = ReadAt(property);
        } else if (property.key == "font") {
          ReadFont(property, report.font);
        } else if (property.key == "color") {
          // The colour none becomes kInheritColor. ReadFont leaves the colour alone, so font and
          // color may come in either order.
          report.font.color = platform::definitions::ReadColorOrNone(property).value_or(kInheritColor);
        } else if (property.key == "text") {
          report.text = platform::definitions::ReadText(property);
        } else if (property.key == "attributes") {
          ReadAttributes(property, nullptr, &report);
        } else {
          Fail(property, "a report has no property '" + property.key + "'");
        }
      }
    } catch (const DefinitionProblem& problem) {
      throw ReportDefinitionError(module_, report.name, problem.Line(), std::nullopt, problem.what());
    }
    // Indexed by the kind's enum value, so the band kinds must have values below 4. LoadControl
    // refuses anything but a band at this level, which keeps other kinds out of the index.
    bool seen[4] = {false, false, false, false};
    for (const SyntaxBlock& band : block.blocks) {
      const ControlDefinition& made = LoadControl(report, band, 0);
      // Detail is the one band that may be repeated; a second Header, Footer or Form is an error.
      if (made.kind != ControlKind::kDetail) {
        // The reference returned by LoadControl is good just until the next control is added, so
        // it is used up within this round.
        bool& once = seen[static_cast<int>(made.kind)];
        if (once) Problem(report, band.line, made.number, "a report has one " + std::string(ControlKindName(made.kind)));
        once = true;
      }
    }
    return report;
  }

  // Adds the control of `block` and the controls it holds to `report`.
  const ControlDefinition& LoadControl(ReportDefinition& report, const SyntaxBlock& block, int parent) {
    ControlDefinition control;
    control.line = block.line;
    control.parent = parent;
    if (!ControlKindFromName(block.type, control.kind)) {
      Problem(report, block.line, std::nullopt, "unknown control kind '" + block.type + "'");
    }
    const bool band = IsBand(control.kind);
    // Parent 0 stands for the report itself. Bands must have it and other controls must not, so a
    // mismatch either way is an error.
    if (band != (parent == 0)) {
      Problem(report, block.line, std::nullopt,
              band ? "a band stands in the report, not in another band"
                   : "a " + std::string(ControlKindName(control.kind)) + " stands in a band or the form");
    }
    try {
      for (const SyntaxProperty& property : block.properties) {
        if (property.key == "use") {
          control.useName = platform::definitions::ReadText(property);
        } else if (property.key == "number") {
          control.number = platform::definitions::ReadInt(property);
        } else if (property.key == "at") {
          control.at = ReadAt(property);
        } else if (property.key == "text") {
          control.text = platform::definitions::ReadText(property);
        } else if (property.key == "font") {
          ReadFont(property, control.font);
        } else if (property.key == "color") {
          control.font.color = platform::definitions::ReadColorOrNone(property).value_or(kInheritColor);
        } else if (property.key == "attributes") {
          ReadAttributes(property, &control, nullptr);
        } else {
          Fail(property, "a " + std::string(ControlKindName(control.kind)) + " has no property '" + property.key + "'");
        }
      }
    } catch (const DefinitionProblem& problem) {
      // The control number can be named only if its property was read before the faulty one.
      Problem(report, problem.Line(), control.number > 0 ? std::optional<int>(control.number) : std::nullopt,
              problem.what());
    }
    // This also catches a number of 0, which would make children of this control look as if they
    // stood in the report.
    if (control.number < 1 || control.number > 65535) {
      Problem(report, block.line, std::nullopt, "a control needs a number from 1 to 65535");
    }
    if (!numbers_.insert(control.number).second) Problem(report, block.line, control.number, "the number is used twice");
    if (!band && !block.blocks.empty()) Problem(report, block.line, control.number, "only bands hold controls");
    // The parent is appended before its children, so the list runs in document order with each
    // band ahead of its contents.
    report.controls.push_back(control);
    // Loading children appends to the same vector and may move its elements, so the position is
    // kept rather than a reference.
    const std::size_t index = report.controls.size() - 1;
    for (const SyntaxBlock& child : block.blocks) LoadControl(report, child, control.number);
    return report.controls[index];
  }

  [[noreturn]] void Problem(const ReportDefinition& report, int line, std::optional<int> control,
                            const std::string& message) {
    throw ReportDefinitionError(module_, report.name, line, control, message);
  }

  std::string module_;
  std::set<int> numbers_;
};

// Loaded modules by name. Entries are added but not removed or changed, so references to their
// reports stay valid after the mutex is released.
struct Library {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<std::vector<ReportDefinition>>, std::less<>> modules;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

std::vector<ReportDefinition> LoadReportDefinitions(std::string_view module, std::string_view text) {
  return Loader(module).Load(text);
}

std::string ReportResourcePath(std::string_view module) {
  // Without a '$' the whole name is the file name: Q4SPO002 gives reports/q4spo002.rdef.
  const std::size_t dollar = module.find('$');
  std::string file(dollar == std::string_view::npos ? module : module.substr(dollar + 1));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "reports/" + file + ".rdef";
}

const ReportDefinition& FindReportDefinition(std::string_view module, std::string_view name) {
  Library& library = TheLibrary();
  // Held through the load as well, so two threads asking for the same new module do not both parse
  // it.
  const std::lock_guard guard(library.mutex);
  auto found = library.modules.find(module);
  if (found == library.modules.end()) {
    const std::string path = ReportResourcePath(module);
    const std::string_view text = platform::resources::Find(path);
    // The test is on the pointer, not the length, so that an empty file can be told from a missing
    // one.
    if (text.data() == nullptr) {
      throw ReportDefinitionError(std::string(module), std::string(name), 0, std::nullopt,
                                  "no definitions file " + path + " among the resources");
    }
    // A load that throws leaves the library untouched, so the next call for this module tries
    // again.
    auto reports = std::make_unique<std::vector<ReportDefinition>>(LoadReportDefinitions(module, text));
    found = library.modules.emplace(std::string(module), std::move(reports)).first;
  }
  for (const ReportDefinition& report : *found->second) {
    if (report.name == name) return report;
  }
  throw ReportDefinitionError(std::string(module), std::string(name), 0, std::nullopt,
                              "the module defines no report of that name");
}

}  // namespace platform::reports
