// Linked into every test program: no test reaches the system's print server. tools/test.sh
// points CUPS_SERVER at the private test server's socket; without it, the tests and the programs
// they start see a print server that is not there, and the tests that need one fail.
#include <cstdlib>

namespace {

const bool kPrintServerSet = [] {
  ::setenv("CUPS_SERVER", "/nonexistent/q4-no-print-server.sock", /*overwrite=*/0);
  return true;
}();

}  // namespace
