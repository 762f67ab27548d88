// A real second process for tests: /bin/sh running a script, talked to through its standard
// input and output.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "support/PipedProcess.h"

namespace textfiles_test {

class ChildProcess : public testing_support::PipedProcess {
 public:
  // Runs `sh -c script child args...`; $1.. are `args`. With `uid` >= 0 the child runs as that
  // user (and group of the same number); the caller must be root.
  ChildProcess(const std::string& script, const std::vector<std::string>& args, int uid = -1)
      : PipedProcess([&] {
          if (uid >= 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(126);
          std::vector<char*> argv = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                                     const_cast<char*>(script.c_str()), const_cast<char*>("child")};
          for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
          argv.push_back(nullptr);
          execv("/bin/sh", argv.data());
        }) {}
};

}  // namespace textfiles_test
