// The name of a print job as CUPS takes it: valid UTF-8 without control characters, at most
// 255 bytes. CUPS refuses a job whose name is not UTF-8, and job titles here are Windows-1252
// bytes that may carry escape codes.
#pragma once

#include <string>
#include <string_view>

namespace platform::printing {

inline constexpr std::size_t kMaxJobNameBytes = 255;  // the longest IPP name

// Decodes `title` as Windows-1252; each control character (C0, DEL) becomes a blank and each
// C1 control (the five bytes Windows-1252 leaves undefined) U+FFFD; trailing blanks are
// dropped; the result is cut to 255 bytes at a character boundary.
std::string JobNameFromTitle(std::string_view title);

}  // namespace platform::printing
