// Text files read line by line: the job files. A TextFile object is one file declaration (SPL,
// LSPL) with one record, DATA, a STRING(200) that each read fills with the next line (the line
// rules are in TextLineReader.h).
//
// A per-thread declaration (SPL) gives every thread its own open state and buffer, cleared at
// the thread's first use and closed when the thread ends. A process-wide one (LSPL) has one
// state and one buffer for the whole process; it is closed when the thread that opened it ends
// without closing it.
//
// The name variable is read at every Open, Remove and Name and mapped to a local path with
// platform::system::ToNativePath. Operations that can fail set the calling thread's file error
// state (FileErrors.h) and return its code, 0 on success.
//
// Program code calls these under the runtime lock; each state also has a mutex of its own,
// since the end of a thread may close a process-wide state while another thread runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/JobFileAccess.h"
#include "platform/values/FixedString.h"

namespace platform::files {

class TextFile {
 public:
  using Line = values::FixedString<200>;

  template <std::size_t N>
  TextFile(const values::FixedString<N>* fileName, bool perThread)
      : TextFile([fileName] { return fileName->Str(); }, perThread) {}
  TextFile(std::function<std::string()> fileName, bool perThread);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Access codes as KeyedFile.h names them. With writing denied to others (0x20, or 0x10 deny
  // all) the open succeeds only while no process that this one can see holds the file open for
  // writing: 32 otherwise. This process's own read-write opens count too, as another handle's
  // would on Windows. Such an open is a job-file open (JobFileAccess.h): the file is opened in
  // its folder without following links and must be a regular file (5 otherwise), and LastOpen
  // tells what it found. Asking for write access to a file without any write permission bit
  // fails with 5, also for root; a missing file with 2; a file already open in this declaration
  // with 52; anything else with 90 and the errno. The file is positioned at its first line.
  // SetToStart, Next and the like on a closed declaration fail with 37, "File Not Open".
  [[nodiscard]] int Open(int access);

  // What the calling thread's last open with writing denied found out about the file.
  struct JobFileFacts {
    JobFileProblem problem = JobFileProblem::kNone;
    Writers writers = Writers::kNone;  // kNoneVisible: writers of other accounts cannot be seen
    bool removable = false;            // this process may delete it from its folder
    FileStamp stamp;                   // the file as it was opened
  };
  JobFileFacts LastOpen();
  void Close();  // leaves the error state alone
  bool IsOpen();

  // The calling thread's record (the process's, for a process-wide declaration).
  Line& DATA();
  void ClearBuffer();

  [[nodiscard]] int SetToStart();  // back to the first line
  [[nodiscard]] int Next();        // the next line into DATA; 33 past the last line
  std::int64_t Pointer();          // byte offset of the start of the line last read
  std::int64_t Bytes();            // the file's size: of the open file, else of the named one

  // Driver commands. "QUICKSCAN=on" and "QUICKSCAN=off" are accepted and change nothing: lines
  // are always read through a large buffer.
  void Send(std::string_view command);

  // Erases the named file: 2 when it is missing, 5 when the folder may not be written. After an
  // open with writing denied, under the same name, the file is deleted through the folder it
  // was opened in, and only while the name still stands for that file unchanged (5 otherwise);
  // LastRemove then tells which it was.
  [[nodiscard]] int Remove();
  std::optional<RemoveOutcome> LastRemove();
  std::string Name() const;  // the name as the program built it, clipped

 public:
  struct State;  // one open state: descriptor, reader, buffer (TextFile.cpp)

 private:
  State& CurrentState();
  int OpenDenyingWriters(State& state, bool wantsWrite, int& fd);
  static void CloseWhenThreadEnds(const std::shared_ptr<State>& state, std::uint64_t openCount);

  std::function<std::string()> fileName_;
  bool perThread_;
  std::uint64_t id_;
  std::shared_ptr<State> shared_;  // the process-wide state; null for a per-thread declaration
};

}  // namespace platform::files
