// The sanitizers' defaults for every program of a sanitized build (Q4_SANITIZE). The runtimes
// ask for these functions at start-up; the environment's *SAN_OPTIONS come after them.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:check_initialization_order=1"; }

// Leaks inside system libraries that we cannot mend are listed in the suppressions file.
const char* __lsan_default_options() { return "suppressions=" Q4_LEAK_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}
