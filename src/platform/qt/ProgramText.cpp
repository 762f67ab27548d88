/*
 * Stateless conversions between the program's text and colour values and Qt's, with UTF-8 as the
 * step between Windows-1252 and QString.
 */
#include "platform/qt/ProgramText.h"

#include "platform/values/Windows1252.h"

namespace platform::qt {

QString FromProgram(std::string_view bytes) {
  return QString::fromStdString(values::Windows1252ToUtf8(bytes));
}

std::string ToProgram(const QString& text) { return values::Utf8ToWindows1252(text.toStdString()); }

std::optional<QColor> ColorFromRef(std::int64_t colorRef) {
  if (colorRef < 0) return std::nullopt;
  // Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

std::int64_t ColorRef(const QColor& color) {
  return static_cast<std::int64_t>(color.red()) | (static_cast<std::int64_t>(color.green()) << 8) |
         (static_cast<std::int64_t>(color.blue()) << 16);
}

QString WithoutMnemonic(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Steps onto the marked character, which is then kept even if it is '&': "A&&B" gives "A&B"; a
    // final lone '&' is dropped.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    plain += text[i];
  }
  return plain;
}

}  // namespace platform::qt
