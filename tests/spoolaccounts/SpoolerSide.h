// The spooler side of the account tests: the program's spooler windows and its real job printer,
// run in a process of an ordinary account, printing on a folder printer whose documents land as
// PDFs in a folder the test reads. The test program starts itself as
//   <program> --spooler-side <settings folder> <output folder> <folder>|<extension> ...
// and talks to it through its standard input and output:
//   "rows"  -> one line "<spooler number>|<file name>|<print status>" per listed file, then "end"
//   "quit"  -> closes the windows and ends.
// It prints "ready" once every window shows its first listing.
#pragma once

namespace accounts_test {

int RunSpoolerSide(int argc, char** argv);

}  // namespace accounts_test
