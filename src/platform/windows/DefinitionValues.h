// Readers for the values of definition properties, shared by the window loader and the control
// kinds. Each throws DefinitionProblem, naming the key, when the values do not fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/Definition.h"
#include "platform/windows/DefinitionSyntax.h"

namespace platform::windows {

// Exactly `count` values, or between `least` and `most`.
void ExpectValues(const SyntaxProperty& property, std::size_t count);
void ExpectValues(const SyntaxProperty& property, std::size_t least, std::size_t most);

// One value, quoted or not.
std::string ReadText(const SyntaxProperty& property);
// One whole number.
std::int64_t ReadInteger(const SyntaxProperty& property);
int ReadInt(const SyntaxProperty& property);
int ReadInt(const SyntaxProperty& property, const SyntaxValue& value);
// true/false, yes/no, on/off, 1/0.
bool ReadBool(const SyntaxProperty& property);
// Bare words (attributes, alert keys).
std::vector<std::string> ReadWords(const SyntaxProperty& property);
// x y [width height], each a number or "default".
Placement ReadPlacement(const SyntaxProperty& property);
// face [size [style]]; style a number or words: regular, bold, italic, underline, strikeout.
FontSpec ReadFont(const SyntaxProperty& property);
// "none", one number (a COLORREF) or red green blue.
std::int64_t ReadColor(const SyntaxProperty& property);
// left|right|center|decimal [offset].
Justification ReadJustification(const SyntaxProperty& property);
// A display picture the value layer knows ("s20", "@n-14", "t1").
std::string ReadPicture(const SyntaxProperty& property);
// Key names ("PgUp", "MouseLeft").
std::vector<int> ReadKeys(const SyntaxProperty& property);

}  // namespace platform::windows
