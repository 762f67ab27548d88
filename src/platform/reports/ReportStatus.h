// The result of a report operation that can fail: success, or a message saying what went wrong.
#pragma once

#include <string>
#include <utility>

namespace platform::reports {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Failed(std::string message) {
    Status status;
    status.failed_ = true;
    status.message_ = std::move(message);
    return status;
  }

  bool IsOk() const { return !failed_; }
  const std::string& Message() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

}  // namespace platform::reports
