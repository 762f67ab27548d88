/*
 * Measures page-image files for image controls. The function MeasurePageImages returns sorts files
 * by suffix: page images have their size read from the header and converted with the scale of the
 * control's font, and other files go to the fallback measure.
 */
#include "platform/reports/PageImageMeasure.h"

#include <QDataStream>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/reports/PageImageFormat.h"
#include "platform/system/Paths.h"

namespace platform::reports {

namespace {

constexpr std::string_view kPageImageSuffix = ".q4page";

// For example, 8500 thousandths at 96 dots per inch are 816 pixels; with 4 units to a base of 8
// pixels that makes 408 units. A base below 1 counts as 1, so the division is always defined.
int Units(double thousandths, double dotsPerInch, int unitsPerBase, int base) {
  const double pixels = thousandths * dotsPerInch / 1000.0;
  return static_cast<int>(std::lround(pixels * unitsPerBase / std::max(1, base)));
}

}  // namespace

bool NamesPageImage(std::string_view file) {
  if (file.size() < kPageImageSuffix.size()) return false;
  const std::string_view tail = file.substr(file.size() - kPageImageSuffix.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // tolower is undefined for negative char values, hence the cast. Only the file's side is
    // lowered, so the suffix constant must stay in lower case.
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kPageImageSuffix[i]) return false;
  }
  return true;
}

std::optional<PageSizeThousandths> ReadPageImageSize(const std::string& file) {
  QFile in(QString::fromStdString(system::ToNativePath(file)));
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  QDataStream stream(&in);
  stream.setVersion(kPageImageStreamVersion);
  quint32 magic = 0;
  quint16 version = 0;
  qint32 width = 0, height = 0;
  stream >> magic >> version >> width >> height;
  if (stream.status() != QDataStream::Ok || magic != kPageImageMagicNumber || version != kPageImageVersion ||
      width < 0 || height < 0) {
    return std::nullopt;
  }
  return PageSizeThousandths{width, height};
}

windows::ImageSize ToDialogUnits(PageSizeThousandths size, const DialogScale& scale) {
  return windows::ImageSize{Units(size.width, scale.dotsPerInchX, 4, scale.baseX),
                            Units(size.height, scale.dotsPerInchY, 8, scale.baseY)};
}

windows::ImageMeasure MeasurePageImages(DialogScaleOf scaleOf, windows::ImageMeasure others) {
  return [scaleOf = std::move(scaleOf), others = std::move(others)](
             const std::string& file, const windows::FontSpec& font) -> std::optional<windows::ImageSize> {
    if (!NamesPageImage(file)) return others ? others(file, font) : std::nullopt;
    const std::optional<PageSizeThousandths> size = ReadPageImageSize(file);
    // An unreadable page file is left unmeasured and is not offered to `others`.
    if (!size) return std::nullopt;
    return ToDialogUnits(*size, scaleOf(font));
  };
}

}  // namespace platform::reports
