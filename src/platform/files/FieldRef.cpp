// Reading and writing one field of a record buffer by its type.
#include "platform/files/FieldRef.h"

#include <cstring>

namespace platform::files {

// A BYTE reads as 0 to 255, while a LONG keeps its sign. Strings and decimals are not converted
// and give 0.
std::int64_t FieldRef::Integer() const {
  switch (type_) {
    case FieldType::Byte: return *static_cast<const std::uint8_t*>(address_);
    case FieldType::Long: return *static_cast<const std::int32_t*>(address_);
    case FieldType::String:
    case FieldType::Decimal: break;
  }
  return 0;
}

// Excess high bits are dropped, not clamped: 300 stored in a BYTE becomes 44, and 4294967295 in a
// LONG reads back as -1. Other field types are left unchanged.
void FieldRef::SetInteger(std::int64_t value) {
  switch (type_) {
    case FieldType::Byte:
      *static_cast<std::uint8_t*>(address_) = static_cast<std::uint8_t>(value & 0xff);
      break;
    case FieldType::Long:
      *static_cast<std::int32_t*>(address_) =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xffffffff));
      break;
    case FieldType::String:
    case FieldType::Decimal: break;
  }
}

std::string_view FieldRef::Text() const {
  if (type_ != FieldType::String) return {};
  return values::Clip(
      std::string_view(static_cast<const char*>(address_), static_cast<std::size_t>(length_)));
}

// Fills the whole field so that no earlier bytes remain: in a field of 4, "AB" is stored with two
// blanks after it and "ABCDE" as "ABCD". No terminating zero is written.
void FieldRef::SetText(std::string_view value) {
  if (type_ != FieldType::String) return;
  const auto length = static_cast<std::size_t>(length_);
  const std::size_t n = value.size() < length ? value.size() : length;
  auto* bytes = static_cast<char*>(address_);
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (n > 0) std::memcpy(bytes, value.data(), n);
  std::memset(bytes + n, ' ', length - n);
}

void FieldRef::Clear() {
  switch (type_) {
    case FieldType::Byte:
    case FieldType::Long: SetInteger(0); break;
    case FieldType::String: SetText({}); break;
    case FieldType::Decimal: SetDecimal(values::Decimal()); break;
  }
}

// The type decides which accessor runs, since the decimal function pointers are set only for
// DECIMAL fields.
bool FieldRef::IsEmpty() const {
  switch (type_) {
    case FieldType::Byte:
    case FieldType::Long: return Integer() == 0;
    case FieldType::String: return Text().empty();
    case FieldType::Decimal: return DecimalValue().IsZero();
  }
  return true;
}

}  // namespace platform::files
