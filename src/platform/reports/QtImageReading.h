// Raster images through Qt's readers, with limits: an image larger than the limits of
// ImageLoader.h is refused before its pixels are allocated, and Qt's own allocation limit
// stops what the size check misses.
#pragma once

#include <string_view>

#include <QImage>

namespace platform::reports {

// A null image when the bytes are not a readable image of `format` ("bmp", "gif", ...).
QImage ReadImageWithQt(std::string_view bytes, const char* format);

}  // namespace platform::reports
