#include "engine/StartSpoolers.h"

#include <algorithm>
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
    platform::windows::PostEvent(platform::windows::EventKind::CloseWindow, 0, thread);
    thread = 0;
  }
}

void ForgetSpoolerThread(int thread) {
  auto& threads = Shared().SpoolerThreads;
  auto end = std::find(threads.begin(), threads.end(), 0);
  auto kept = std::remove(threads.begin(), end, thread);
  std::fill(kept, end, 0);
}

}  // namespace engine
