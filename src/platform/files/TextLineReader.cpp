// The job-file line splitter: one pread per 64 KiB, one pass over the bytes, no allocation per
// line.
#include "platform/files/TextLineReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::files {

namespace {
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kTab = 0x09;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr std::size_t kTabStop = 8;
}  // namespace

void TextLineReader::Attach(int fd) {
  fd_ = fd;
  Rewind();
}

void TextLineReader::Rewind() {
  bufferStart_ = 0;
  position_ = 0;
  length_ = 0;
  ended_ = false;
  lineStart_ = 0;
  error_ = 0;
}

// Makes sure a byte is waiting at position_. False at the end of the file or on a read error
// (error_ then set).
bool TextLineReader::Fill() {
  if (position_ < length_) return true;
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBufferSize);
  bufferStart_ += static_cast<std::int64_t>(length_);
  position_ = 0;
  length_ = 0;
  for (;;) {
    const ssize_t n = pread(fd_, buffer_.get(), kBufferSize, bufferStart_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      return false;
    }
    length_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

TextLineReader::Result TextLineReader::Deliver(char* line) {
  if (error_ != 0) return Result::kError;
  std::memcpy(line, pending_, kLineWidth);
  return Result::kLine;
}

// Skips to just after the next CR LF (or to the end of the file) and delivers the line built.
TextLineReader::Result TextLineReader::SkipRestOfLine(char* line) {
  for (;;) {
    if (!Fill()) return Deliver(line);
    const unsigned char* start = buffer_.get() + position_;
    const void* cr = std::memchr(start, kCarriageReturn, length_ - position_);
    if (cr == nullptr) {
      position_ = length_;
      continue;
    }
    position_ += static_cast<const unsigned char*>(cr) - start + 1;
    if (!Fill()) return Deliver(line);
    if (buffer_[position_] == kLineFeed) {
      ++position_;
      return Deliver(line);
    }
  }
}

TextLineReader::Result TextLineReader::Next(char* line) {
  error_ = 0;
  if (ended_) return Result::kEnd;
  if (!Fill()) return error_ != 0 ? Result::kError : Result::kEnd;
  lineStart_ = bufferStart_ + static_cast<std::int64_t>(position_);
  if (buffer_[position_] == kCtrlZ) {
    ended_ = true;
    return Result::kEnd;
  }

  std::memset(pending_, ' ', kLineWidth);
  std::size_t column = 0;  // 0-based: the next character goes to column + 1
  for (;;) {
    if (!Fill()) return Deliver(line);  // the last line, without CR LF
    const unsigned char c = buffer_[position_++];
    if (c == kCarriageReturn) {
      if (!Fill()) {
        if (error_ != 0) return Result::kError;
      } else if (buffer_[position_] == kLineFeed) {
        ++position_;
        return Deliver(line);
      }
      // A lone CR: an ordinary character.
    } else if (c == kTab) {
      column = std::min(kLineWidth, (column / kTabStop + 1) * kTabStop);
      continue;
    } else if (c == kCtrlZ) {
      return SkipRestOfLine(line);
    }
    if (column == kLineWidth) return SkipRestOfLine(line);
    pending_[column++] = static_cast<char>(c);
  }
}

}  // namespace platform::files
