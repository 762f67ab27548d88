# Sanitizers: with Q4_SANITIZE every target is built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, and the first finding ends the process with a failure. Each program
# carries its own defaults (tools/sanitizers/SanitizerDefaults.cpp), so a test run by hand
# behaves as it does under ctest; ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override.
#
#   q4_program(<target>)   to be called for every executable

if(Q4_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The instrumentation misleads GCC's flow analysis into warnings about sound code (-Wrestrict
  # in std::string, GCC bug 105651): here warnings stay warnings; the plain build holds them.
  add_compile_options(-Wno-error)
  add_link_options(-fsanitize=address,undefined)
  add_library(q4_sanitizer_defaults OBJECT ${CMAKE_SOURCE_DIR}/tools/sanitizers/SanitizerDefaults.cpp)
  target_compile_definitions(q4_sanitizer_defaults PRIVATE
    Q4_LEAK_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tools/sanitizers/leaks.supp")
endif()

function(q4_program target)
  if(Q4_SANITIZE)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:q4_sanitizer_defaults>)
  endif()
endfunction()
