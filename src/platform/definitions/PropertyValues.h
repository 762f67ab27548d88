// Readers for the values of definition properties that windows and reports share. Each throws
// DefinitionProblem, naming the key, when the values do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/definitions/DefinitionSyntax.h"

namespace platform::definitions {

// A rectangle whose parts may be left to the engine that shows it ("default").
struct Placement {
  std::optional<int> x, y, width, height;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// Exactly `count` values, or between `least` and `most`.
void ExpectValues(const SyntaxProperty& property, std::size_t count);
void ExpectValues(const SyntaxProperty& property, std::size_t least, std::size_t most);

// One value, quoted or not.
std::string ReadText(const SyntaxProperty& property);
// One whole number.
std::int64_t ReadInteger(const SyntaxProperty& property);
int ReadInt(const SyntaxProperty& property);
int ReadInt(const SyntaxProperty& property, const SyntaxValue& value);
// A whole number, or none when the value is not one (quoted, empty or not a number).
std::optional<std::int64_t> ParseInteger(const SyntaxValue& value);
// true/false, yes/no, on/off, 1/0.
bool ReadBool(const SyntaxProperty& property);
// Bare words (attributes, alert keys).
std::vector<std::string> ReadWords(const SyntaxProperty& property);
// x y [width height], each a number or "default"; widths and heights not negative.
Placement ReadPlacement(const SyntaxProperty& property);
// "none" (no value: the default colour), one number (a COLORREF, 0x00BBGGRR) or red green blue.
std::optional<std::int64_t> ReadColorOrNone(const SyntaxProperty& property);

}  // namespace platform::definitions
