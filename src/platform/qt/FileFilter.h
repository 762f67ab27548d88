// File dialog filters as the program writes them, "description|patterns|description|patterns",
// with patterns separated by ';' ("Pictures|*.bmp;*.jpg|All files|*.*"), as Qt's name filters
// ("Pictures (*.bmp *.jpg)", "All files (*)"). "*.*" matches every file, as on Windows.
#pragma once

#include <QStringList>
#include <string_view>

namespace platform::qt {

QStringList NameFilters(std::string_view filter);

}  // namespace platform::qt
