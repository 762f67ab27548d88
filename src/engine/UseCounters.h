// The use-counter convention of the windows that keep settings files open for their whole
// life: a file is opened when its counter goes from 0 to 1 and closed when it returns to 0.
#pragma once

#include "engine/OpenDataFile.h"
#include "engine/Records.h"

namespace engine {

inline void OpenCounted(platform::files::KeyedFile& file, Long& counter) {
  if (counter == 0) OpenDataFile(file);
  ++counter;
}

inline void CloseCounted(platform::files::KeyedFile& file, Long& counter) {
  --counter;
  if (counter == 0) file.Close();
}

}  // namespace engine
