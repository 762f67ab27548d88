// An X server of its own for one test: Xvfb on a free display, which it picks itself and
// writes into a pipe; stopped with the object.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qtview/ChildProcess.h"

namespace qtview_test {

class XvfbServer {
 public:
  XvfbServer(int width, int height, const std::vector<std::string>& options = {}) {
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<std::string> argv{"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"};
    argv.insert(argv.end(), options.begin(), options.end());
    server_ = std::make_unique<ChildProcess>(argv, std::map<std::string, std::string>{}, std::string(), ends[1]);
    close(ends[1]);
    std::string number;
    char c;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    if (server_) {
      server_->Signal(SIGTERM);
      server_->Wait(5);
    }
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace qtview_test
