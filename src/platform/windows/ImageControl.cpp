/*
 * Handles the Text property of an image control by storing the file name and recording the
 * picture's measured size, using a process-wide measure function guarded by a mutex.
 */
#include "platform/windows/ImageControl.h"

#include <mutex>

namespace platform::windows {

namespace {

struct MeasureSlot {
  std::mutex mutex;
  ImageMeasure measure;
};

MeasureSlot& TheMeasure() {
  static auto* slot = new MeasureSlot();
  return *slot;
}

}  // namespace

void SetImageMeasure(ImageMeasure measure) {
  std::lock_guard guard(TheMeasure().mutex);
  TheMeasure().measure = std::move(measure);
}

void ImageControl::Set(Prop prop, const PropertyValue& value) {
  if (prop != Prop::Text) return Control::Set(prop, value);
  ImageMeasure measure;
  {
    std::lock_guard guard(TheMeasure().mutex);
    // Copied so that the measure runs with the mutex released; it could otherwise not call
    // SetImageMeasure without locking twice.
    measure = TheMeasure().measure;
  }
  const std::string file = value.Text();
  std::optional<ImageSize> size;
  if (measure && !file.empty()) size = measure(file, Host().WindowFont());
  ControlState& state = MutableState();
  state.text = file;
  state.screenText = file;
  // Without a measure, a file name or a size, both become 0, so an earlier picture's size does not
  // linger.
  state.maxWidth = size ? size->width : 0;
  state.maxHeight = size ? size->height : 0;
  Changed();
}

}  // namespace platform::windows
