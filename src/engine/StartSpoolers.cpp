#include "engine/StartSpoolers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/SpoolerWindow.h"
#include "platform/windows/Window.h"

namespace engine {

namespace {

SpoolerProcedure& SpoolerProcedureSlot() {
  static SpoolerProcedure procedure = SpoolerWindow;
  return procedure;
}

}  // namespace

void SetSpoolerProcedureForTesting(SpoolerProcedure procedure) {
  SpoolerProcedureSlot() = procedure ? std::move(procedure) : SpoolerProcedure(SpoolerWindow);
}

void StartSpoolers() {
  SpoolerState& state = Shared();
  (void)DEF.Open();  // a missing or unreadable file shows up as a failed first read
  DEF.ClearBuffer();
  // From the lowest id a LONG can hold: the setup window steps to ids below 1 as well, and
  // every definition it shows gets its spooler.
  DEF.Record().RECORDID = std::numeric_limits<std::int32_t>::min();
  (void)DEF.Set(DEFAULTKEY);

  int runningNumber = 0;
  std::size_t started = 0;
  while (DEF.Next() == 0) {
    ++runningNumber;
    const int thread = platform::runtime::Start(
        SpoolerProcedureSlot(), kSpoolerStack,
        {std::to_string(runningNumber), std::to_string(DEF.Record().RECORDID)});
    if (thread == 0) continue;  // refused: no window, but the running number stays used
    if (started < state.SpoolerThreads.size()) state.SpoolerThreads[started] = thread;
    ++started;
    ++state.SpoolerCount;
  }
  if (started < state.SpoolerThreads.size()) state.SpoolerThreads[started] = 0;
  DEF.Close();
}

void CloseAllSpoolers() {
  SpoolerState& state = Shared();
  for (std::int32_t& thread : state.SpoolerThreads) {
    if (thread == 0) break;
    // A listed thread without a window has not opened it yet: its thread starts running only
    // once the starter gives up the lock, and it may be waiting on a file warning.
    if (!platform::windows::PostEvent(platform::windows::EventKind::CloseWindow, 0, thread))
      state.CloseOnOpen.push_back(thread);
    thread = 0;
  }
}

bool TakeCloseOnOpen(int thread) {
  auto& pending = Shared().CloseOnOpen;
  return std::erase(pending, thread) > 0;
}

void ForgetSpoolerThread(int thread) {
  SpoolerState& state = Shared();
  auto& threads = state.SpoolerThreads;
  auto end = std::find(threads.begin(), threads.end(), 0);
  auto kept = std::remove(threads.begin(), end, thread);
  std::fill(kept, end, 0);
  std::erase(state.CloseOnOpen, thread);  // its number may go to a window that was not asked
}

}  // namespace engine
