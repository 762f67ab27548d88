// The print preview that the job printer hands a finished job's pages to, when the definition
// asks for one. It lives with the preview, above the engine; the program puts it in place at its
// start. Until then no preview is shown and the pages are discarded, as if the user had left a
// preview without printing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Shows the pages named in `queue` (page-image files, in page order) and returns when the
// preview has closed, with the calling thread's ProcedureResponse set to 1 (print the pages) or
// 2 (discard them).
using PreviewProcedure = std::function<void(std::vector<std::string>& queue)>;

void SetPreviewProcedure(PreviewProcedure preview);  // an empty one puts the default back
void ShowPreview(std::vector<std::string>& queue);

}  // namespace engine
