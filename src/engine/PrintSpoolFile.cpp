#include "engine/PrintSpoolFile.h"

#include "engine/SpoolerState.h"

namespace engine {

// Until jobs are laid out and printed, a job leaves its file where it is, so that nothing is
// lost, and ends as every job ends: the printing flag cleared.
void PrintSpoolFile(const platform::runtime::Parameters&) { Shared().PrintingJob = 0; }

}  // namespace engine
