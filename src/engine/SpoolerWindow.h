// A spooler window: shows one definition and the job files in its folder, and hands the first
// ready file to the job printer while no job prints anywhere and the spoolers are not paused.
#pragma once

#include "platform/runtime/Runtime.h"

namespace engine {

// Parameters: the spooler's running number and the definition's record id, as text.
void SpoolerWindow(const platform::runtime::Parameters& parameters);

}  // namespace engine
