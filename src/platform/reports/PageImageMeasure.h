// Page-image files in image controls: the natural size an image control reports (MaxWidth and
// MaxHeight) for a page file (".q4page") is the page's size on the desktop's screen in the
// dialog units of the control's window. Only the file's header is read, so measuring a page is
// cheap however much it holds.
//
// The desktop installs the measure, handing in how its screen and fonts make dialog units:
//   windows::SetImageMeasure(MeasurePageImages(scaleOf, measureOfOtherPictures));
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/windows/Definition.h"
#include "platform/windows/ImageControl.h"

namespace platform::reports {

// How dialog units of a window meet its screen: the screen's dots per inch, and the pixels of
// 4 horizontal and 8 vertical dialog units of the window's font.
struct DialogScale {
  double dotsPerInchX = 96.0;
  double dotsPerInchY = 96.0;
  int baseX = 1;
  int baseY = 1;
};
using DialogScaleOf = std::function<DialogScale(const windows::FontSpec& font)>;

// Whether an image control's text names a page-image file: it ends in ".q4page", in any case.
bool NamesPageImage(std::string_view file);

// The page's natural size in thousandths of an inch, from the header of the file at the
// program path `file`; none when it is missing or not a page-image file.
struct PageSizeThousandths {
  int width = 0;
  int height = 0;
};
[[nodiscard]] std::optional<PageSizeThousandths> ReadPageImageSize(const std::string& file);

// That size in dialog units, rounded to the nearest unit.
windows::ImageSize ToDialogUnits(PageSizeThousandths size, const DialogScale& scale);

// A measure for windows::SetImageMeasure: page-image files by their header through `scaleOf`,
// every other file through `others` (not measured when there is none).
windows::ImageMeasure MeasurePageImages(DialogScaleOf scaleOf, windows::ImageMeasure others = {});

}  // namespace platform::reports
