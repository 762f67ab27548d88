// Conversion between Windows-1252 bytes (the code page of job files and settings strings) and
// UTF-8. Every byte 0..255 has a character: the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters U+0081, U+008D, U+008F,
// U+0090 and U+009D, so that bytes -> UTF-8 -> bytes gives back every byte string unchanged.
#pragma once

#include <string>
#include <string_view>

namespace platform::values {

std::string Windows1252ToUtf8(std::string_view bytes);

// Characters without a Windows-1252 byte become '?', and so does each malformed sequence
// (a stray byte, an incomplete, overlong or surrogate encoding).
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace platform::values
