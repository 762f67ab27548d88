// Windows-1252 bytes as Qt text, byte by byte through a table made once from the values layer's
// conversion. Control characters become blanks: they have no glyph to draw.
#pragma once

#include <string_view>

#include <QString>

namespace platform::reports {

// Replaces the contents of `out`, reusing its storage.
void DecodeWindows1252(std::string_view bytes, QString& out);

}  // namespace platform::reports
