// Type-erased access to one field of a record buffer, so that the keyed-file layer can read and
// write any record struct whose fields are BYTE, LONG, STRING(n) or DECIMAL(d,p).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"

namespace platform::files {

enum class FieldType { Byte, Long, String, Decimal };

class FieldRef {
 public:
  FieldRef(std::uint8_t& byte) : type_(FieldType::Byte), address_(&byte) {}   // NOLINT
  FieldRef(std::int32_t& number) : type_(FieldType::Long), address_(&number) {}  // NOLINT
  template <std::size_t N>
  FieldRef(values::FixedString<N>& text)  // NOLINT
      : type_(FieldType::String), address_(text.Data()), length_(static_cast<int>(N)) {}
  template <int D, int P>
  FieldRef(values::DecimalField<D, P>& decimal)  // NOLINT
      : type_(FieldType::Decimal), address_(&decimal), length_(D), places_(P),
        setDecimal_([](void* a, const values::Decimal& v) {
          *static_cast<values::DecimalField<D, P>*>(a) = v;
        }),
        getDecimal_([](const void* a) -> const values::Decimal& {
          return static_cast<const values::DecimalField<D, P>*>(a)->Value();
        }) {}

  FieldType Type() const { return type_; }
  int Length() const { return length_; }  // STRING: bytes; DECIMAL: digits
  int Places() const { return places_; }  // DECIMAL only

  // BYTE and LONG. A BYTE keeps the low 8 bits, a LONG the low 32.
  std::int64_t Integer() const;
  void SetInteger(std::int64_t value);
  // STRING: the bytes without trailing blanks; setting cuts and pads.
  std::string_view Text() const;
  void SetText(std::string_view value);
  // DECIMAL: setting rounds to the field's places.
  const values::Decimal& DecimalValue() const { return getDecimal_(address_); }
  void SetDecimal(const values::Decimal& value) { setDecimal_(address_, value); }
  // Blank texts, zero numbers.
  void Clear();
  // Strings all blanks, numbers 0 (how optional keys leave a record out).
  bool IsEmpty() const;

 private:
  FieldType type_;
  void* address_;
  int length_ = 0;
  int places_ = 0;
  void (*setDecimal_)(void*, const values::Decimal&) = nullptr;
  const values::Decimal& (*getDecimal_)(const void*) = nullptr;
};

// A field of a record as the record struct lists it: its label without the prefix
// ("RECORDID" of DEF:RECORDID) and a reference into the buffer.
struct Field {
  std::string name;
  FieldRef ref;
};

// Record structs list their fields in declaration order:
//   std::vector<Field> Fields() { return {{"RECORDID", RECORDID}, ...}; }
template <class R>
concept RecordBuffer = requires(R r) {
  { r.Fields() } -> std::same_as<std::vector<Field>>;
};

}  // namespace platform::files
