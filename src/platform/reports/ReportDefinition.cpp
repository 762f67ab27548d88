/*
 * Maps control kinds to their words and back through one table.
 */
#include "platform/reports/ReportDefinition.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace platform::reports {

namespace {

// The words must be lower case, because names are lowered before they are compared.
constexpr std::array<std::pair<std::string_view, ControlKind>, 6> kKinds = {{
    {"form", ControlKind::kForm},
    {"header", ControlKind::kPageHeader},
    {"detail", ControlKind::kDetail},
    {"footer", ControlKind::kPageFooter},
    {"string", ControlKind::kString},
    {"image", ControlKind::kImage},
}};

}  // namespace

// `kind` is left untouched when no word matches.
bool ControlKindFromName(std::string_view name, ControlKind& kind) {
  std::string lower(name);
  // The unsigned char cast matters: std::tolower is undefined for negative values other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [word, value] : kKinds) {
    if (lower == word) {
      kind = value;
      return true;
    }
  }
  return false;
}

std::string_view ControlKindName(ControlKind kind) {
  for (const auto& [word, value] : kKinds) {
    if (value == kind) return word;
  }
  return "control";
}

}  // namespace platform::reports
