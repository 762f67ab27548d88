// Image controls. Setting Text names the picture file to show; MaxWidth and MaxHeight then read
// its natural size in the window's dialog units, which only a desktop can measure: the view (or
// a test) installs the measure with SetImageMeasure. Setting MaxWidth and MaxHeight gives the
// size at which the picture is shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/windows/Control.h"

namespace platform::windows {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The natural size of a picture file in the dialog units of a window with `font`; nullopt when
// the file is not a picture that can be shown. Called on the window's thread under the lock.
using ImageMeasure = std::function<std::optional<ImageSize>(const std::string& file, const FontSpec& font)>;
void SetImageMeasure(ImageMeasure measure);

class ImageControl : public Control {
 public:
  using Control::Control;
  void Set(Prop prop, const PropertyValue& value) override;
};

}  // namespace platform::windows
