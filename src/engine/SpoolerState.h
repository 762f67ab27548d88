// The process-wide spooler state and the per-thread procedure request and response.
//
// The process-wide items are read and written only under the runtime lock, so no further lock
// is needed; a thread reads them again at every use, since they may change while it waits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/OpenFileRegistry.h"
#include "platform/values/FixedString.h"

namespace engine {

using platform::values::FixedString;

inline constexpr std::uint8_t kRunning = 0;
inline constexpr std::uint8_t kPaused = 2;
inline constexpr int kSpoolerThreadSlots = 64;

inline constexpr std::int32_t kCompleted = 1;
inline constexpr std::int32_t kCancelled = 2;

struct SpoolerState {
  std::uint8_t PauseState = kRunning;   // 0 running, 2 paused
  std::uint8_t PrintingJob = 0;         // 1 while any job prints
  std::int32_t SpoolerCount = 0;        // spooler windows started and not closed
  // Thread numbers of the most recent spooler start, entries 1..64 kept at [0..63];
  // the first 0 ends the list.
  std::array<std::int32_t, kSpoolerThreadSlots> SpoolerThreads{};
  // Spooler threads asked to close before their window had opened; each closes its window as
  // soon as it opens (a close request needs a window to reach).
  std::vector<std::int32_t> CloseOnOpen;
  std::uint8_t SetupOpen = 0;           // 1 while a setup window is open
  FixedString<255> DefFileName;
  FixedString<255> SetFileName;
  FixedString<255> PapFileName;
  FixedString<255> SplFileName;
  FixedString<100> JobFileName;  // the job's path cut to 100 characters, for showing it
  std::string JobFilePath;       // the job's whole path: the file LSPL opens and deletes
  // The job file as the spooler window found it ready: the job prints it only if it is still
  // that file, unchanged.
  platform::files::FileStamp JobFileStamp;
  std::int32_t DragFullWindowsWasOn = 0;
};

// The one copy shared by all threads.
SpoolerState& Shared();

// Per-thread: the request for the next window procedure and the response of the last one.
struct ProcedureExchange {
  std::int32_t ProcedureRequest = 0;
  std::int32_t ProcedureResponse = 0;
};
ProcedureExchange& ThisThread();

// Puts the process-wide state, and the record of left job files, back to their initial values
// (a test starts each case afresh).
void ResetSharedStateForTesting();

}  // namespace engine
