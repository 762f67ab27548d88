// Page-image files: one ended page as the preview keeps it, and as the printer receives it when
// the user prints after the preview. The page's text is stored as vector recordings (QPicture,
// serialised with QPicture::save), so it stays sharp at any zoom; a picture on the page (a form
// image) is stored as a reference to its file and the rectangle it fills, so that a header image
// is neither copied into every page nor encoded again for each one.
//
// File layout (QDataStream, Qt 6.0 format): the magic "Q4PG", a version, the page's width and
// height in thousandths of an inch, the landscape flag, and the page's segments in drawing order,
// each either a recording or a picture reference (native path and target in drawing units).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPicture>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace platform::reports {

class ImageCache;
class PageCanvas;

inline constexpr char kPageImageMagic[] = "Q4PG";

class PageImage {
 public:
  struct Segment {
    bool isRecording = true;
    QPicture recording;
    std::string path;  // a picture reference's native path
    QRectF target;     // a picture reference's rectangle, in drawing units
  };

  PageImage(QSizeF size, bool landscape, std::vector<Segment> segments)
      : size_(size), landscape_(landscape), segments_(std::move(segments)) {}

  // The page's natural size in thousandths of an inch.
  QSizeF Size() const { return size_; }
  bool Landscape() const { return landscape_; }

  // Draws the page scaled into `target` (the painter's coordinates), over whatever is there and
  // cut at its edges; the pictures it refers to come from `images`.
  void Draw(QPainter& painter, const QRectF& target, ImageCache& images) const;
  // Draws the page onto a canvas, at its natural size in drawing units.
  void Replay(PageCanvas& canvas) const;

 private:
  QSizeF size_;
  bool landscape_ = false;
  mutable std::vector<Segment> segments_;  // playing a QPicture is not const in Qt
};

// Whether `bytes`, the start of a file, begin like a page-image file.
bool IsPageImage(std::string_view bytes);

// The page in the file at `path`; none when the file is missing or is no page-image file.
[[nodiscard]] std::optional<PageImage> LoadPageImage(const std::string& path);

}  // namespace platform::reports
