// The print preview of a job's pages, shown on the job's own thread before they are printed.
#pragma once

#include <string>
#include <vector>

namespace preview {

// `queue` names the page-image files of the job's pages in page order (entry 1 is page 1); the
// preview reads it and never changes it. Returns when the preview window has closed, with the
// calling thread's ProcedureResponse set to 1 when the user chose to print and 2 otherwise.
// With no page at all no window opens and the response is 2.
void ReportPreview(std::vector<std::string>& queue);

}  // namespace preview
