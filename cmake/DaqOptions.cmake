# Build options shared by every target of the tree.
set(DAQ_SANITIZE "" CACHE STRING "Sanitizers: empty, 'address' (ASan+UBSan) or 'thread' (TSan)")
set_property(CACHE DAQ_SANITIZE PROPERTY STRINGS "" address thread)
option(DAQ_WERROR "Treat compiler warnings as errors" OFF)

# -Wconversion without its sign part: an implicit conversion that may change a value is
# written out, while the mixing of sizes and indexes that -Wsign-conversion reports is not.
add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
if(DAQ_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 at -O3 warns that the std::string copies it inlines may overlap or overflow (false
# -Wrestrict, -Wstringop-overflow and -Warray-bounds of its own, gone in GCC 13), which -Werror
# would make fatal in Release builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<CONFIG:Release>:-Wno-restrict$<SEMICOLON>-Wno-stringop-overflow$<SEMICOLON>-Wno-array-bounds>)
endif()

if(DAQ_SANITIZE STREQUAL "address")
  # GCC's 'undefined' leaves out float-cast-overflow: a double out of an integer's range.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # The leak checker finds a loaded module's thread-local block from the two words before it,
  # which it takes for the C library's malloc header; under ASan they are the allocator's, and
  # now and then it scans a wild range and crashes at exit. Thread-local storage in the static
  # block, which the C library keeps room for in loaded modules too, needs no such guess.
  add_compile_options(-ftls-model=initial-exec)
  # GCC's flow analysis is misled by the instrumentation into false maybe-uninitialized
  # warnings inside the standard library (<regex>, <functional>), which -Werror would make fatal.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
elseif(DAQ_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT DAQ_SANITIZE STREQUAL "")
  message(FATAL_ERROR "DAQ_SANITIZE must be empty, 'address' or 'thread', not '${DAQ_SANITIZE}'")
endif()

# Adds each listed directory of the current source directory that has a CMakeLists.txt.
function(daq_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every immediate subdirectory of the current source directory that has a CMakeLists.txt,
# but those listed after EXCEPT.
function(daq_add_child_directories)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  list(REMOVE_ITEM children ${ARG_EXCEPT})
  foreach(dir IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# daq_export_only(<target> <version script>)
#   Makes the shared library or module export only what the script lists. Hidden visibility
#   alone leaves the standard library's template instances exported, and an unoptimised build
#   makes many of them.
function(daq_export_only target script)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
