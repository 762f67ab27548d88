// A page-image file as a picture for the desktop: the page drawn from its recordings at exactly
// the size it is shown, so that a thumbnail and a page zoomed to 300 % are both sharp. Draw it
// again whenever the shown size changes rather than scaling one picture.
#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace platform::reports {

// The page in the file at the program path `file`, on white, scaled to `pixels`; a null image
// when the file is no page-image file or the size is empty. Needs a QGuiApplication (the text
// of a page is drawn with its fonts); safe on any thread.
QImage RenderPageImage(const std::string& file, QSize pixels);

}  // namespace platform::reports
