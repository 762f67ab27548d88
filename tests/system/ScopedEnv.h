// Sets or clears an environment variable for the lifetime of the object.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace system_test {

class ScopedEnv {
 public:
  ScopedEnv(const char* variable, std::optional<std::string> value) : variable_(variable) {
    if (const char* old = std::getenv(variable)) old_ = old;
    if (value) setenv(variable, value->c_str(), 1);
    else unsetenv(variable);
  }
  ~ScopedEnv() {
    if (old_) setenv(variable_, old_->c_str(), 1);
    else unsetenv(variable_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* variable_;
  std::optional<std::string> old_;
};

}  // namespace system_test
