// The line loop of a job: every line of the job file LSPL, from its first, parsed into its
// elements, laid out and printed as one detail band of the job's report, the page ended after a
// line with the page-end code. The attribute state lives for the whole loop, across lines and
// pages.
#pragma once

#include "engine/Records.h"
#include "engine/jobprinter/JobReport.h"

namespace engine {

// Positions LSPL at its start and prints each line; yields to pending timer events before each
// one. Returns 0 once the file has ended, or the error of the read that failed (the thread's
// file error state still holds it). `set` is the job's copy of the print settings; the layout
// writes its guards into it.
[[nodiscard]] int PrintJobLines(JobReport& report, SetRecord& set);

}  // namespace engine
