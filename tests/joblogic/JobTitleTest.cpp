// The print job's name from the first line of its file.
#include <gtest/gtest.h>

#include <string>

#include "JobFixtures.h"
#include "engine/job/JobTitle.h"

namespace {

using joblogic_test::Line;
using joblogic_test::WithEscapes;

// Checks how a job gets its title from a line: leading blanks go first and the rest is then cut to
// 100 characters, so 50 blanks before 103 characters still give a full 100. Escape codes stay in
// the title as they are, and a blank line gives a fixed name.
TEST(JobTitle, FromTheFirstLine) {
  struct Case {
    std::string line;
    std::string title;
  };
  const std::string hundred(100, 'x');
  for (const Case& c : {
           Case{"", "Spooler Print Job"},
           Case{std::string(200, ' '), "Spooler Print Job"},
           Case{"   Invoice 42", "Invoice 42"},
           Case{"^B+Report", WithEscapes("^B+Report")},
           Case{"  ^B+", WithEscapes("^B+")},
           Case{hundred + "yyy", hundred},
           Case{std::string(50, ' ') + hundred + "yyy", hundred},
       }) {
    const std::string got = engine::JobTitleOf(Line(c.line)).Str();
    EXPECT_EQ(got, c.title) << "line \"" << c.line << "\": got \"" << got << "\", expected \""
                            << c.title << "\"";
  }
}

}  // namespace
