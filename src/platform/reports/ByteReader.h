// Little-endian reads from a byte range that never go past its end: a read outside the range
// gives 0, and Fits() tells beforehand whether a read would stay inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::reports {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  bool Fits(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }

  std::uint8_t U8(std::size_t at) const { return Fits(at, 1) ? static_cast<std::uint8_t>(bytes_[at]) : 0; }
  std::uint16_t U16(std::size_t at) const {
    return Fits(at, 2) ? static_cast<std::uint16_t>(U8(at) | (U8(at + 1) << 8)) : 0;
  }
  std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const {
    return Fits(at, 4) ? static_cast<std::uint32_t>(U16(at)) | (static_cast<std::uint32_t>(U16(at + 2)) << 16) : 0;
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  float F32(std::size_t at) const {
    const std::uint32_t raw = U32(at);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }
  // `count` bytes from `at`, or an empty view when they do not fit.
  std::string_view Bytes(std::size_t at, std::size_t count) const {
    return Fits(at, count) ? bytes_.substr(at, count) : std::string_view();
  }

 private:
  std::string_view bytes_;
};

}  // namespace platform::reports
