// Readers for the values of window definition properties, shared by the window loader and the
// control kinds. Each throws DefinitionProblem, naming the key, when the values do not fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/definitions/DefinitionSyntax.h"
#include "platform/definitions/PropertyValues.h"
#include "platform/windows/Definition.h"

namespace platform::windows {

// The syntax and the readers that window and report definitions share.
using definitions::SyntaxBlock;
using definitions::SyntaxProperty;
using definitions::SyntaxValue;
using definitions::ReadDefinitionSyntax;
using definitions::ExpectValues;
using definitions::ReadBool;
using definitions::ReadInt;
using definitions::ReadInteger;
using definitions::ReadPlacement;
using definitions::ReadText;
using definitions::ReadWords;

// face [size [style]]; style a number or words: regular, bold, italic, underline, strikeout.
FontSpec ReadFont(const SyntaxProperty& property);
// "none" (kNoColor), one number (a COLORREF) or red green blue.
std::int64_t ReadColor(const SyntaxProperty& property);
// left|right|center|decimal [offset].
Justification ReadJustification(const SyntaxProperty& property);
// A display picture the value layer knows ("s20", "@n-14", "t1").
std::string ReadPicture(const SyntaxProperty& property);
// Key names ("PgUp", "MouseLeft").
std::vector<int> ReadKeys(const SyntaxProperty& property);

}  // namespace platform::windows
