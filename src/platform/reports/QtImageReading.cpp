/*
 * Decodes an image held in memory, checking its announced size before reading any pixels.
 */
#include "platform/reports/QtImageReading.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "platform/reports/ImageLoader.h"

namespace platform::reports {

namespace {

constexpr int kAllocationLimitMegabytes = 256;

}  // namespace

QImage ReadImageWithQt(std::string_view bytes, const char* format) {
  // Nothing is copied here, so the caller's bytes must stay in place until the read ends.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  // This limit is static in Qt and so holds for the whole process.
  reader.setAllocationLimit(kAllocationLimitMegabytes);
  const QSize size = reader.size();
  // The area is computed as long long because the product of two int sides can overflow.
  if (size.isValid() && (size.width() > kLargestPictureSide || size.height() > kLargestPictureSide ||
                         static_cast<long long>(size.width()) * size.height() > kLargestPictureArea)) {
    return {};
  }
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

}  // namespace platform::reports
