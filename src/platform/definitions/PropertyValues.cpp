/*
 * Converts the raw values of one property into numbers, flags, words, placements and colours,
 * checking count, form and range on the way. The typed readers build on each other: they check the
 * number of values, pass numbers through the strict integer parser, then apply their own limits. A
 * misfit ends in one shared failure routine that throws with the property's key and line, so a
 * returned value has passed its reader's checks.
 */
#include "platform/definitions/PropertyValues.h"

#include <charconv>

#include "platform/definitions/DefinitionProblem.h"

namespace platform::definitions {

namespace {

// Never returns, which lets callers use a value right after the check and lets ReadBool end
// without a return.
[[noreturn]] void Fail(const SyntaxProperty& property, const std::string& message) {
  throw DefinitionProblem(property.line, property.key + ": " + message);
}

// Turns the parser's empty result into an error; ParseInteger itself stays usable for values that
// may or may not be numbers.
std::int64_t Integer(const SyntaxProperty& property, const SyntaxValue& value) {
  const auto number = ParseInteger(value);
  if (!number) Fail(property, "'" + value.text + "' is not a whole number");
  return *number;
}

}  // namespace

// The whole text must be consumed, so 12x and 1.5 give none, as does a number beyond 64 bits. A
// minus sign is accepted, but std::from_chars takes no leading plus sign.
std::optional<std::int64_t> ParseInteger(const SyntaxValue& value) {
  if (value.quoted || value.text.empty()) return std::nullopt;
  std::int64_t number = 0;
  const char* begin = value.text.data();
  const char* end = begin + value.text.size();
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

void ExpectValues(const SyntaxProperty& property, std::size_t count) { ExpectValues(property, count, count); }

void ExpectValues(const SyntaxProperty& property, std::size_t least, std::size_t most) {
  const std::size_t n = property.values.size();
  if (n >= least && n <= most) return;
  std::string wanted = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
  Fail(property, "expected " + wanted + " value(s), got " + std::to_string(n));
}

std::string ReadText(const SyntaxProperty& property) {
  ExpectValues(property, 1);
  return property.values[0].text;
}

std::int64_t ReadInteger(const SyntaxProperty& property) {
  ExpectValues(property, 1);
  return Integer(property, property.values[0]);
}

int ReadInt(const SyntaxProperty& property) {
  ExpectValues(property, 1);
  return ReadInt(property, property.values[0]);
}

int ReadInt(const SyntaxProperty& property, const SyntaxValue& value) {
  const std::int64_t number = Integer(property, value);
  // The limit of one billion either way lies inside a 32-bit int, so the cast below cannot change
  // the number.
  if (number < -1000000000 || number > 1000000000) Fail(property, "'" + value.text + "' is out of range");
  return static_cast<int>(number);
}

// The comparison is case-sensitive, so True is refused; quoted spellings are accepted because
// ReadText does not look at the quotes.
bool ReadBool(const SyntaxProperty& property) {
  const std::string text = ReadText(property);
  if (text == "true" || text == "yes" || text == "on" || text == "1") return true;
  if (text == "false" || text == "no" || text == "off" || text == "0") return false;
  Fail(property, "'" + text + "' is not true or false");
}

// A property without values gives an empty list, not an error.
std::vector<std::string> ReadWords(const SyntaxProperty& property) {
  std::vector<std::string> words;
  for (const SyntaxValue& value : property.values) {
    if (value.quoted) Fail(property, "expected words, got the text \"" + value.text + "\"");
    words.push_back(value.text);
  }
  return words;
}

Placement ReadPlacement(const SyntaxProperty& property) {
  if (property.values.size() != 2 && property.values.size() != 4) {
    Fail(property, "expected x y or x y width height, got " + std::to_string(property.values.size()) + " value(s)");
  }
  // Parts start out empty and stay so for "default" and for a width and height that are not given.
  // "default default 259 104" leaves x and y empty and sets 259 by 104.
  std::optional<int> parts[4];
  for (std::size_t i = 0; i < property.values.size(); ++i) {
    const SyntaxValue& value = property.values[i];
    // Only the bare word counts; a quoted "default" goes on to ReadInt and fails there.
    if (!value.quoted && value.text == "default") continue;
    parts[i] = ReadInt(property, value);
    // Indexes 2 and 3 are width and height; x and y may be negative.
    if (i >= 2 && *parts[i] < 0) Fail(property, "a width or height cannot be negative");
  }
  return Placement{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<std::int64_t> ReadColorOrNone(const SyntaxProperty& property) {
  if (property.values.size() == 1 && property.values[0].text == "none") return std::nullopt;
  if (property.values.size() == 1) {
    const std::int64_t colour = Integer(property, property.values[0]);
    if (colour < 0 || colour > 0xFFFFFF) Fail(property, "a colour lies between 0 and 16777215");
    return colour;
  }
  if (property.values.size() != 3) Fail(property, "expected none, a COLORREF or red green blue");
  std::int64_t parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = ReadInt(property, property.values[i]);
    if (parts[i] < 0 || parts[i] > 255) Fail(property, "red, green and blue lie between 0 and 255");
  }
  // Red goes into the lowest byte: 255 128 0 gives 255 + 128 * 256 = 33023, or 0x0080FF. The range
  // check above keeps each part from spilling into its neighbour.
  return parts[0] | (parts[1] << 8) | (parts[2] << 16);
}

}  // namespace platform::definitions
