/*
 * Converts the raw values of a property into the typed fields of window and control definitions.
 * Each reader checks the number or spelling of the values and either returns a finished result or
 * throws a DefinitionProblem with the property's line. General parsing is left to the shared
 * definition readers, pictures to the value layer and key names to the key table.
 */
#include "platform/windows/DefinitionValues.h"

#include "platform/values/DisplayPicture.h"
#include "platform/windows/DefinitionError.h"
#include "platform/windows/Event.h"

namespace platform::windows {

namespace {

[[noreturn]] void Fail(const SyntaxProperty& property, const std::string& message) {
  // Puts the key in front, as in "font: a font size cannot be negative". The window loader adds
  // the module, window and field when it catches the problem.
  throw DefinitionProblem(property.line, property.key + ": " + message);
}

}  // namespace

FontSpec ReadFont(const SyntaxProperty& property) {
  if (property.values.empty()) Fail(property, "expected a face, then optionally a size and a style");
  FontSpec font;
  font.face = property.values[0].text;
  if (property.values.size() >= 2) {
    font.size = ReadInt(property, property.values[1]);
    if (font.size < 0) Fail(property, "a font size cannot be negative");
  }
  // Everything after the size adds to one style number, so weight and effects can be combined:
  // "bold italic" gives 700, then 700 | 0x1000 = 4796. A number is taken as a ready-made style, so
  // 4796 says the same.
  for (std::size_t i = 2; i < property.values.size(); ++i) {
    const SyntaxValue& value = property.values[i];
    if (const auto number = definitions::ParseInteger(value)) {
      font.style += static_cast<int>(*number);
    } else if (value.text == "regular") {
      font.style += 400;
    } else if (value.text == "bold") {
      font.style += 700;
    } else if (value.text == "italic") {
      font.style |= 0x1000;
    } else if (value.text == "underline") {
      font.style |= 0x2000;
    } else if (value.text == "strikeout") {
      font.style |= 0x4000;
    } else {
      Fail(property, "unknown font style '" + value.text + "'");
    }
  }
  return font;
}

std::int64_t ReadColor(const SyntaxProperty& property) {
  // An empty result becomes kNoColor, the value a definition's color fields start with.
  return definitions::ReadColorOrNone(property).value_or(kNoColor);
}

Justification ReadJustification(const SyntaxProperty& property) {
  ExpectValues(property, 1, 2);
  Justification justification;
  const std::string& how = property.values[0].text;
  if (how == "left") {
    justification.how = Justify::Left;
  } else if (how == "right") {
    justification.how = Justify::Right;
  } else if (how == "center") {
    justification.how = Justify::Center;
  } else if (how == "decimal") {
    justification.how = Justify::Decimal;
  } else {
    Fail(property, "unknown justification '" + how + "' (left, right, center or decimal)");
  }
  // The offset stays 0 when left out, and its sign is not checked here.
  if (property.values.size() == 2) justification.offset = ReadInt(property, property.values[1]);
  return justification;
}

std::string ReadPicture(const SyntaxProperty& property) {
  std::string picture = ReadText(property);
  // The picture is parsed only to prove that it is valid; the definition keeps the text as
  // written.
  if (!values::ParseDisplayPicture(picture)) Fail(property, "'" + picture + "' is not a display picture");
  return picture;
}

std::vector<int> ReadKeys(const SyntaxProperty& property) {
  std::vector<int> codes;
  for (const std::string& name : ReadWords(property)) {
    const int code = keys::FromName(name);
    // Code 0 marks an unknown name, so the returned list holds no zeros. Order and repeats are
    // kept as written.
    if (code == 0) Fail(property, "unknown key '" + name + "'");
    codes.push_back(code);
  }
  if (codes.empty()) Fail(property, "expected at least one key");
  return codes;
}

}  // namespace platform::windows
