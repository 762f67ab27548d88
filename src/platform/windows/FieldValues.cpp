/*
 * Converts between a bound field and the text or number a control works with, choosing the
 * conversion by the field's type. Reading goes through ShowField and FieldNumber, and FieldHolds
 * compares by the same rules. StoreText parses its input for numeric fields and hands the result
 * to StoreNumber, so both ways of storing convert numbers alike.
 */
#include "platform/windows/FieldValues.h"

#include "platform/values/FixedString.h"
#include "platform/values/DisplayPicture.h"

namespace platform::windows {

using files::FieldType;
using values::Decimal;

std::string ShowField(const files::FieldRef& field, std::string_view picture) {
  switch (field.Type()) {
    // Byte and Long share one path, as both are read through Integer().
    case FieldType::Byte:
    case FieldType::Long:
      if (picture.empty()) return std::to_string(field.Integer());
      return values::FormatPicture(picture, field.Integer());
    case FieldType::Decimal:
      if (picture.empty()) return field.DecimalValue().ToString();
      return values::FormatPicture(picture, field.DecimalValue());
    case FieldType::String:
      if (picture.empty()) return std::string(field.Text());
      return values::FormatPicture(picture, field.Text());
  }
  return {};
}

Decimal FieldNumber(const files::FieldRef& field) {
  switch (field.Type()) {
    case FieldType::Byte:
    case FieldType::Long:
      return Decimal(field.Integer());
    case FieldType::Decimal:
      return field.DecimalValue();
    case FieldType::String:
      return Decimal::Parse(values::Clip(field.Text()));
  }
  return {};
}

bool FieldHolds(const files::FieldRef& field, std::string_view value) {
  // Texts are compared as texts, without parsing: a field holding "A" padded with blanks matches
  // the value "A".
  if (field.Type() == FieldType::String) return values::CompareIgnoringTrailingBlanks(field.Text(), value) == 0;
  return FieldNumber(field) == Decimal::Parse(values::Clip(value));
}

void StoreText(files::FieldRef& field, std::string_view value) {
  if (field.Type() == FieldType::String) {
    field.SetText(value);
  } else {
    StoreNumber(field, Decimal::Parse(values::Clip(value)));
  }
}

void StoreNumber(files::FieldRef& field, const Decimal& value) {
  switch (field.Type()) {
    case FieldType::Byte:
    case FieldType::Long:
      // The fraction is dropped, not rounded: 7.9 is stored as 7.
      field.SetInteger(value.Truncate());
      break;
    case FieldType::Decimal:
      field.SetDecimal(value);
      break;
    // Reached only by direct callers, since StoreText writes text fields itself.
    case FieldType::String:
      field.SetText(value.ToString());
      break;
  }
}

}  // namespace platform::windows
