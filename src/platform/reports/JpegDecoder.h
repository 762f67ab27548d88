// JPEG pictures through libjpeg's version-62 interface; the only file that includes
// <jpeglib.h>. Decompression only. A damaged file gives a null image: libjpeg's errors jump
// back out of the decoder instead of ending the process, and its warnings are not printed.
#pragma once

#include <string_view>

#include <QImage>

namespace platform::reports {

QImage DecodeJpeg(std::string_view bytes);

}  // namespace platform::reports
