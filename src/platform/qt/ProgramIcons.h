// The program's own icons, painted here: "Printer.ico" (the application frame), "Print.ico"
// (a spooler window) and the print preview's "PreviewPrint.ico" (its window and its Print
// button), "PreviewExit.ico" and "PreviewZoom.ico"; and the preview's zoom cursor. Definitions
// name icons by their Windows file names; other names are looked up among the compiled-in
// resources under icons/ ("icons/Name.png" for "Name.ico").
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <string_view>

namespace platform::qt {

// The icon a definition names; a null icon when there is none of that name.
QIcon IconFor(std::string_view name);

// The painted icons, as images of size x size pixels.
QImage PrinterImage(int size);
QImage PrintImage(int size);
QImage PreviewExitImage(int size);
QImage PreviewZoomImage(int size);

// A magnifying glass with a plus in its lens: 32 x 32, black and white, its hot spot the middle
// of the lens (12, 14).
QCursor ZoomCursor();

}  // namespace platform::qt
