// Readable names for the cases of parameterised tests, in the test names and in ctest's list.
//
//   void PrintTo(const MyCase& c, std::ostream* out) { *out << c.what; }
//   INSTANTIATE_TEST_SUITE_P(Cases, MyTest, ::testing::Values(...), testing_support::CaseName<MyCase>);
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// The case's `what`, with every character that a test name cannot hold made '_'.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace testing_support
