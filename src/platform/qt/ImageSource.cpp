/*
 * Loads pictures and finds their natural sizes. LoadImage asks the installed loader first and
 * falls back to Qt's reader, while ImageSize goes straight to Qt's reader.
 */
#include "platform/qt/ImageSource.h"

#include <QImageReader>
#include <mutex>

#include "platform/system/Paths.h"

namespace platform::qt {

namespace {

struct LoaderSlot {
  std::mutex mutex;
  ImageLoader loader;
};

LoaderSlot& TheSlot() {
  // The slot is never destroyed, so threads still running while statics are torn down can go on
  // using it.
  static auto* slot = new LoaderSlot();
  return *slot;
}

// Hands out a copy, so the lock is free again before the loader runs and a slow loader does not
// hold up other threads.
ImageLoader CurrentLoader() {
  std::lock_guard guard(TheSlot().mutex);
  return TheSlot().loader;
}

QString NativeName(const std::string& file) {
  return QString::fromStdString(system::ToNativePath(file));
}

}  // namespace

void SetImageLoader(ImageLoader loader) {
  std::lock_guard guard(TheSlot().mutex);
  TheSlot().loader = std::move(loader);
}

QImage LoadImage(const std::string& file, QSize shown) {
  if (file.empty()) return QImage();
  if (ImageLoader loader = CurrentLoader()) {
    if (std::optional<QImage> image = loader(file, shown)) return *image;
  }
  QImageReader reader(NativeName(file));
  reader.setAutoTransform(true);
  return reader.read();
}

std::optional<QSize> ImageSize(const std::string& file) {
  if (file.empty()) return std::nullopt;
  QImageReader reader(NativeName(file));
  if (!reader.canRead()) return std::nullopt;
  const QSize size = reader.size();
  if (size.isValid()) return size;
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image.size();
}

}  // namespace platform::qt
