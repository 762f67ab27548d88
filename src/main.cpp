// q4spooler: the program's entry. Runs the main procedure as runtime thread 1 and ends once
// every thread of the program has ended.
#include <cstdio>

#include "engine/ProgramMain.h"
#include "platform/runtime/Runtime.h"

int main() {
  if (!platform::runtime::StartMain(engine::ProgramMain)) {
    std::fputs("q4spooler: could not start the main procedure\n", stderr);
    return 0;
  }
  platform::runtime::WaitForAllThreads();
  return 0;
}
