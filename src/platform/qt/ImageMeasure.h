// How big pictures are in a window's dialog units, for the window engine's image controls
// (windows::SetImageMeasure): the desktop view installs MeasureImage. A module whose pictures
// Qt cannot read (the preview's page-image files) wraps it and converts its own sizes with
// ScaleOf. Both are safe on any thread.
#pragma once

#include <optional>
#include <string>

#include "platform/qt/DialogUnits.h"
#include "platform/windows/ImageControl.h"

namespace platform::qt {

struct ScreenScale {
  double dotsPerInchX = 96.0;
  double dotsPerInchY = 96.0;
  DialogBase base;  // pixels of 4 horizontal and 8 vertical dialog units of the font
};

// Takes the primary screen's resolution; on the desktop's thread, once the application exists.
void RememberScreen();
ScreenScale ScaleOf(const windows::FontSpec& windowFont);

// The natural size of a picture that Qt's readers read, in the dialog units of a window with
// `windowFont`; nullopt when the file is no such picture.
std::optional<windows::ImageSize> MeasureImage(const std::string& file, const windows::FontSpec& windowFont);

}  // namespace platform::qt
