/*
 * Turns picture sizes in pixels into the dialog units of a window's font. RememberScreen stores
 * the primary screen's resolution in two atomics, which ScaleOf can then read on other threads
 * without touching QScreen; until it has run, or when there is no screen, both hold 96.
 * MeasureImage needs only the font's base, not the resolution.
 */
#include "platform/qt/ImageMeasure.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>

#include "platform/qt/ImageSource.h"

namespace platform::qt {

namespace {

std::atomic<double> screenDpiX{96.0};
std::atomic<double> screenDpiY{96.0};

}  // namespace

void RememberScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    screenDpiX = screen->logicalDotsPerInchX();
    screenDpiY = screen->logicalDotsPerInchY();
  }
}

ScreenScale ScaleOf(const windows::FontSpec& windowFont) {
  ScreenScale scale;
  scale.dotsPerInchX = screenDpiX;
  scale.dotsPerInchY = screenDpiY;
  scale.base = BaseOf(WindowFont(windowFont));
  return scale;
}

std::optional<windows::ImageSize> MeasureImage(const std::string& file, const windows::FontSpec& windowFont) {
  const std::optional<QSize> pixels = ImageSize(file);
  if (!pixels) return std::nullopt;
  const DialogBase base = BaseOf(WindowFont(windowFont));
  return windows::ImageSize{ToUnitsX(pixels->width(), base), ToUnitsY(pixels->height(), base)};
}

}  // namespace platform::qt
