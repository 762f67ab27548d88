# Q4Module: one static library per source folder, which sees only the modules it links.
#
#   q4_module(<target>
#     SOURCES <file.cpp>...        the module's sources, relative to its folder
#     MODULES <q4 target>...       the modules below it that its headers or sources include
#     HOST    <library>...         the host libraries it wraps; kept private to it)
#
# Headers are included by their path under src/ ("platform/files/KeyedFile.h"). A module does not
# get src/ itself as an include folder: it gets a folder of its own in the build tree that holds
# one link, named after its path under src/, to its source folder. A target therefore finds the
# headers of exactly the modules it links (and of what those link publicly), and an include from
# a module it does not link fails to compile.

set(Q4_MODULE_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/module-include")

# Gives <target> the include folder that exposes <folder> under its path relative to src/.
function(q4_expose_folder target folder)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/src" "${folder}")
  set(root "${Q4_MODULE_INCLUDE_ROOT}/${target}")
  set(link "${root}/${relative}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${folder}" "${link}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

function(q4_module target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;MODULES;HOST")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "q4_module(${target}): no SOURCES")
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  q4_expose_folder(${target} "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_MODULES} PRIVATE ${ARG_HOST})
endfunction()
