/*
 * Decodes Windows-1252 bytes by table lookup, one UTF-16 unit for each byte, so positions in the
 * text match positions in the bytes.
 */
#include "platform/reports/Windows1252Text.h"

#include <array>
#include <string>

#include "platform/values/Windows1252.h"

namespace platform::reports {

namespace {

// A byte that does not convert to exactly one UTF-16 unit becomes a question mark.
std::array<char16_t, 256> MakeTable() {
  std::array<char16_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const QString decoded = QString::fromStdString(platform::values::Windows1252ToUtf8(one));
    char16_t character = decoded.size() == 1 ? decoded.at(0).unicode() : u'?';
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) character = u' ';
    table[static_cast<std::size_t>(byte)] = character;
  }
  return table;
}

}  // namespace

void DecodeWindows1252(std::string_view bytes, QString& out) {
  // Built on the first call; C++ makes this initialisation thread-safe.
  static const std::array<char16_t, 256> table = MakeTable();
  out.resize(static_cast<qsizetype>(bytes.size()));
  QChar* characters = out.data();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    characters[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
  }
}

}  // namespace platform::reports
