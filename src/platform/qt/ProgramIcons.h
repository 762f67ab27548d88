// The program's own icons, painted here: "Printer.ico" (the application frame) and "Print.ico"
// (a spooler window). Definitions name icons by their Windows file names; other names are looked
// up among the compiled-in resources under icons/ ("icons/Name.png" for "Name.ico").
#pragma once

#include <QIcon>
#include <QImage>
#include <string_view>

namespace platform::qt {

// The icon a definition names; a null icon when there is none of that name.
QIcon IconFor(std::string_view name);

// The two painted icons, as images of size x size pixels.
QImage PrinterImage(int size);
QImage PrintImage(int size);

}  // namespace platform::qt
