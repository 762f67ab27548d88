// Splits a text file into the lines of the job-file format, read through a large buffer.
//
// The rules of a line:
// - A line ends with CR LF. A lone CR or a lone LF is an ordinary character of the line.
// - A tab moves to the next stop; stops lie every 8 columns (the next character lands in
//   column 9, 17, 25, ...). Columns are counted after this expansion.
// - A line fills columns 1 to 200, blank padded. A longer line is cut after column 200 and the
//   rest of it, up to its CR LF, is skipped.
// - A Ctrl-Z (0x1A) as the first byte of a line ends the file: that line and everything after
//   it are never read.
// - A Ctrl-Z further into a line ends the line there; the bytes after it up to the CR LF are
//   skipped and reading goes on with the next line. In the skipped tail of a long line it is
//   skipped like any other byte.
// - The last line of a file that has no CR LF is a line when it has at least one byte.
// - Every other byte, 0x00 and bytes above 0x7F included, is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::files {

class TextLineReader {
 public:
  static constexpr std::size_t kLineWidth = 200;
  static constexpr std::size_t kBufferSize = 1 << 16;

  enum class Result { kLine, kEnd, kError };

  // Reads `fd` from its first byte. The descriptor stays the caller's.
  void Attach(int fd);
  // Back to the first byte of the file.
  void Rewind();

  // The next line, into kLineWidth bytes at `line` (written only for kLine). kEnd past the last
  // line or at a Ctrl-Z line start, and again at every later call until Rewind; kError when the
  // file cannot be read (Error() has the errno).
  Result Next(char* line);

  // The byte offset in the file at which the line last returned starts.
  std::int64_t LineStart() const { return lineStart_; }
  int Error() const { return error_; }

 private:
  bool Fill();
  Result SkipRestOfLine(char* line);
  Result Deliver(char* line);

  int fd_ = -1;
  std::unique_ptr<unsigned char[]> buffer_;  // allocated at the first read
  std::int64_t bufferStart_ = 0;             // file offset of buffer_[0]
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool ended_ = false;  // a Ctrl-Z line start was met
  std::int64_t lineStart_ = 0;
  int error_ = 0;
  char pending_[kLineWidth];
};

}  // namespace platform::files
