// SIGTERM, SIGINT and SIGHUP, turned into a call on the desktop's thread: the signal handler
// only writes a byte into a pipe (the self-pipe trick), and a QSocketNotifier on its other end
// calls `onSignal` from Qt's event loop, where the program can be asked to end normally.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace platform::qt {

class TerminationSignals {
 public:
  // On the desktop's thread. Throws std::system_error when the pipe cannot be made.
  explicit TerminationSignals(std::function<void()> onSignal);
  // Puts the default handlers back.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform::qt
