// Reading and writing a bound field as a control does: shown through a picture, compared with a
// check box's or radio button's value, and set from typed or chosen input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FieldRef.h"
#include "platform/values/Decimal.h"

namespace platform::windows {

// The field through `picture`; without a picture its plain text (numbers in plain digits,
// texts without trailing blanks).
std::string ShowField(const files::FieldRef& field, std::string_view picture);

// The field as a number (a text field's text read as a number).
values::Decimal FieldNumber(const files::FieldRef& field);

// Whether the field holds `value`: texts compared without trailing blanks, numbers as numbers.
bool FieldHolds(const files::FieldRef& field, std::string_view value);

// Stores a value given as text: texts as they are (cut to the field), numbers read as numbers.
void StoreText(files::FieldRef& field, std::string_view value);
// Stores a number: whole-number fields take its whole part, texts its plain digits.
void StoreNumber(files::FieldRef& field, const values::Decimal& value);

}  // namespace platform::windows
