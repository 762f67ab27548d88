// Text-file declarations: open states per thread or per process, the open with writers denied,
// and the line reads.
#include "platform/files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/JobFileAccess.h"
#include "platform/files/TextLineReader.h"
#include "platform/files/WriterCheck.h"
#include "platform/system/Paths.h"

namespace platform::files {

namespace {


// Access codes: the low four bits ask for reading (0), writing (1) or both (2); the next four
// deny others all access (0x10), writing (0x20), reading (0x30) or nothing (0x40).
constexpr int kAccessMask = 0x0F;
constexpr int kDenyMask = 0xF0;
constexpr int kDenyAll = 0x10;
constexpr int kDenyWrite = 0x20;

int SetErrnoError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return SetError(kFileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return SetError(kAccessDenied);
    case ETXTBSY:
      return SetError(kFileLocked);
    default:
      return SetError(kFileSystemError, std::to_string(error), std::strerror(error));
  }
}

std::atomic<std::uint64_t> nextDeclarationId{1};

}  // namespace

struct TextFile::State {
  std::mutex mutex;  // taken by every operation; contended only for a process-wide state
  Line data;
  int fd = -1;
  std::uint64_t openCount = 0;  // tells one open of the state from the next
  TextLineReader reader;
  std::int64_t pointer = 0;
  // The last open with writing denied to others: what it found, and the folder it opened the
  // file in, kept after Close so that Remove deletes the file that was read.
  JobFileFacts facts;
  std::optional<FolderEntry> entry;
  std::optional<RemoveOutcome> lastRemove;  // of the last Remove through such an entry
  std::string entryName;  // the declaration's name at that open

  void CloseFile() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  ~State() { CloseFile(); }
};

namespace {

// The process-wide states that this thread opened; closed at thread end if still open from
// that same open.
struct OpenedByThread {
  std::vector<std::pair<std::weak_ptr<TextFile::State>, std::uint64_t>> opens;
  ~OpenedByThread() {
    for (auto& [weak, openCount] : opens) {
      if (auto state = weak.lock()) {
        std::lock_guard lock(state->mutex);
        if (state->openCount == openCount) {
          state->CloseFile();
          state->entry.reset();
        }
      }
    }
  }
};

}  // namespace

TextFile::TextFile(std::function<std::string()> fileName, bool perThread)
    : fileName_(std::move(fileName)), perThread_(perThread), id_(nextDeclarationId++) {
  if (!perThread_) shared_ = std::make_shared<State>();
}

TextFile::~TextFile() = default;

TextFile::State& TextFile::CurrentState() {
  if (!perThread_) return *shared_;
  // Keyed by a number never reused, so a declaration made later at the same address starts
  // with a state of its own. Destroyed, and so closed, when the thread ends.
  thread_local std::unordered_map<std::uint64_t, std::unique_ptr<State>> states;
  std::unique_ptr<State>& state = states[id_];
  if (!state) state = std::make_unique<State>();
  return *state;
}

void TextFile::CloseWhenThreadEnds(const std::shared_ptr<State>& state, std::uint64_t openCount) {
  thread_local OpenedByThread opened;
  std::erase_if(opened.opens, [](const auto& entry) {
    auto s = entry.first.lock();
    if (!s) return true;
    std::lock_guard lock(s->mutex);
    return s->openCount != entry.second || s->fd < 0;
  });
  opened.opens.emplace_back(state, openCount);
}

int TextFile::Open(int access) {
  State& state = CurrentState();
  std::unique_lock lock(state.mutex);
  if (state.fd >= 0) return SetError(kFileAlreadyOpen);

  const bool wantsWrite = (access & kAccessMask) != 0;
  const int deny = access & kDenyMask;
  int fd = -1;
  if (deny == kDenyAll || deny == kDenyWrite) {
    const int error = OpenDenyingWriters(state, wantsWrite, fd);
    if (error != kNoError) return error;
  } else {
    const std::string path = system::ToNativePath(Name());
    struct stat file;
    if (stat(path.c_str(), &file) != 0) return SetErrnoError(errno);
    if (!S_ISREG(file.st_mode)) return SetError(kAccessDenied);
    // A file without any write permission bit is read-only, for root as well.
    if (wantsWrite && (file.st_mode & 0222) == 0) return SetError(kAccessDenied);
    fd = open(path.c_str(), (wantsWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return SetErrnoError(errno);
  }
  state.fd = fd;
  ++state.openCount;
  state.reader.Attach(fd);
  state.pointer = 0;
  const std::uint64_t openCount = state.openCount;
  lock.unlock();
  if (!perThread_) CloseWhenThreadEnds(shared_, openCount);
  return SetError(kNoError);
}

// The job-file open: in its folder, without following links, a regular file, and no process
// that this one can see writing it.
int TextFile::OpenDenyingWriters(State& state, bool wantsWrite, int& fd) {
  state.facts = {};
  state.entry.reset();
  const std::string name = Name();
  JobFileOpening opening = OpenJobFile(name, wantsWrite, /*checkWriters=*/true);
  state.facts.problem = opening.problem;
  state.facts.writers = opening.writers;
  state.facts.removable = opening.removable;
  state.facts.stamp = opening.entry.stamp;
  switch (opening.problem) {
    case JobFileProblem::kNone:
      break;
    case JobFileProblem::kMissing:
      return SetError(kFileNotFound);
    case JobFileProblem::kNotPlainFile:
    case JobFileProblem::kCannotRead:
      return SetError(kAccessDenied);
    case JobFileProblem::kWriterPresent:
      return SetError(kFileLocked);
    case JobFileProblem::kSystemError:
      return SetErrnoError(opening.error);
  }
  fd = opening.file.Release();
  state.entry = std::move(opening.entry);
  state.entryName = name;
  return kNoError;
}

void TextFile::Close() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  state.CloseFile();
}

bool TextFile::IsOpen() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  return state.fd >= 0;
}

TextFile::Line& TextFile::DATA() { return CurrentState().data; }

void TextFile::ClearBuffer() { CurrentState().data.Clear(); }

int TextFile::SetToStart() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  if (state.fd < 0) return SetError(kFileNotOpen);
  state.reader.Rewind();
  return SetError(kNoError);
}

int TextFile::Next() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  if (state.fd < 0) return SetError(kFileNotOpen);
  switch (state.reader.Next(state.data.Data())) {
    case TextLineReader::Result::kLine:
      state.pointer = state.reader.LineStart();
      return SetError(kNoError);
    case TextLineReader::Result::kEnd:
      return SetError(kRecordNotAvailable);
    case TextLineReader::Result::kError:
      break;
  }
  const int error = state.reader.Error();
  return SetError(kFileSystemError, std::to_string(error), std::strerror(error));
}

std::int64_t TextFile::Pointer() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  return state.pointer;
}

std::int64_t TextFile::Bytes() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  struct stat file;
  if (state.fd >= 0 ? fstat(state.fd, &file) != 0
                    : stat(system::ToNativePath(Name()).c_str(), &file) != 0)
    return 0;
  return file.st_size;
}

void TextFile::Send(std::string_view command) {
  // QUICKSCAN=on|off is the only command the driver knows; reading is the same either way.
  static_cast<void>(command);
}

int TextFile::Remove() {
  State& state = CurrentState();
  std::unique_lock lock(state.mutex);
  const std::string name = Name();
  if (state.entry && state.entryName == name) {
    // Through the folder it was opened in, and only while the name still is that file.
    int error = 0;
    const RemoveOutcome outcome = RemoveEntry(*state.entry, error);
    state.lastRemove = outcome;
    state.entry.reset();
    switch (outcome) {
      case RemoveOutcome::kRemoved:
        return SetError(kNoError);
      case RemoveOutcome::kMissing:
        return SetError(kFileNotFound);
      case RemoveOutcome::kReplaced:
      case RemoveOutcome::kDenied:
        return SetError(kAccessDenied);
      case RemoveOutcome::kError:
        return SetErrnoError(error);
    }
  }
  state.lastRemove.reset();
  const std::string path = system::ToNativePath(name);
  if (unlink(path.c_str()) != 0) return SetErrnoError(errno);
  return SetError(kNoError);
}

std::optional<RemoveOutcome> TextFile::LastRemove() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  return state.lastRemove;
}

TextFile::JobFileFacts TextFile::LastOpen() {
  State& state = CurrentState();
  std::lock_guard lock(state.mutex);
  return state.facts;
}

std::string TextFile::Name() const { return std::string(values::Clip(fileName_())); }

}  // namespace platform::files
