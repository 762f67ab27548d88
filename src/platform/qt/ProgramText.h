// Texts and colours as the program keeps them, converted for Qt: texts are Windows-1252 bytes,
// colours Windows COLORREF values (0x00BBGGRR, kNoColor for none).
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::qt {

QString FromProgram(std::string_view bytes);
std::string ToProgram(const QString& text);

// nullopt for kNoColor (or any negative value).
std::optional<QColor> ColorFromRef(std::int64_t colorRef);
std::int64_t ColorRef(const QColor& color);

// A prompt's or menu's text without its '&' marks ("&&" stays one '&').
QString WithoutMnemonic(const QString& text);

}  // namespace platform::qt
