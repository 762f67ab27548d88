// Where image controls get their pictures. An image control's text names a file the Windows
// way; by default it is read with Qt's image readers. A module that makes pictures of its own
// (the preview's page-image files) installs a loader that is asked first; it is told the size
// in pixels at which the picture is shown, so that it can draw it sharp at that size.
//
// Safe on any thread: the window engine measures pictures on runtime threads, the view shows
// them on the desktop's thread.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

namespace platform::qt {

// A loader answers nullopt for files that are not its own; those go to Qt's readers.
using ImageLoader = std::function<std::optional<QImage>(const std::string& file, QSize shown)>;
void SetImageLoader(ImageLoader loader);

// The picture of `file` (a program path) for showing at `shown` pixels: the loader's, or the
// file's own picture at its natural size (the caller scales it); a null image when it is not a
// picture that can be read.
QImage LoadImage(const std::string& file, QSize shown);
// The natural size in pixels of a picture that Qt's readers read, without decoding the whole
// picture where the reader can tell.
std::optional<QSize> ImageSize(const std::string& file);

}  // namespace platform::qt
