/*
 * Turns ended pages into numbered files in one private folder, which the first page creates and
 * Close removes.
 */
#include "platform/reports/PreviewSink.h"

#include <cstdio>

#include "platform/reports/PageImageRecorder.h"
#include "platform/reports/PageRenderer.h"

namespace platform::reports {

Status PreviewSink::AddPage(const Page& page) {
  const Status made = folder_.Make(kPreviewFolderPrefix);
  if (!made.IsOk()) return made;
  PageImageRecorder recorder(page.Width(), page.Height(), page.Landscape());
  renderer_.Render(page, recorder);
  const QByteArray bytes = recorder.Finish();
  char name[32];
  std::snprintf(name, sizeof name, "/page%05d.q4page", written_ + 1);
  const std::string file = folder_.Path() + name;
  const Status saved = WritePrivateFile(file, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (!saved.IsOk()) return saved;
  // Counted and listed only after the write succeeded, so a failed page is named nowhere.
  ++written_;
  held_.push_back(file);
  if (queue_ != nullptr) queue_->push_back(file);
  return Status::Ok();
}

// The queue is the caller's and keeps its names, though their files are gone afterwards.
Status PreviewSink::Close() {
  held_.clear();
  return folder_.Remove();
}

}  // namespace platform::reports
