// Device-independent bitmaps: a BITMAPINFO (header and colour table) and the pixel bits, as a
// .dib file holds them and as metafiles embed them. They are read by Qt's BMP reader behind a
// file header made up here.
#pragma once

#include <string_view>

#include <QImage>

namespace platform::reports {

// A .bmp file. A file cut short of the pixels its header announces gives a null image, as
// does every damaged file below.
QImage DecodeBmpFile(std::string_view bytes);

// A .dib file: the BITMAPINFO followed by the bits.
QImage DecodeDibFile(std::string_view bytes);

// A BITMAPINFO and its bits given apart.
QImage DecodeDib(std::string_view info, std::string_view bits);

}  // namespace platform::reports
