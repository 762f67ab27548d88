// The account tests' program: the tests, or, started by them as another account, the spooler side.
#include <gtest/gtest.h>

#include <cstring>

#include "spoolaccounts/SpoolerSide.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--spooler-side") == 0)
    return accounts_test::RunSpoolerSide(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
