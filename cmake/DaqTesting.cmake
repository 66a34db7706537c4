# Test and benchmark helpers.
#
# daq_add_gtest(<target> LABELS <label>... SOURCES <file>... [LIBS <lib>...])
#   A GoogleTest executable whose cases CTest discovers. The labels go to every test of the
#   directory and its subdirectories, so `ctest -L <label>` runs one area; tests that need a
#   further label (slow) live in a subdirectory of their own.
# daq_add_benchmark(<target> SOURCES <file>... [LIBS <lib>...])
#   A Google Benchmark program; benchmarks never run as tests.
include(CTest)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
include(GoogleTest)

function(daq_add_gtest target)
  cmake_parse_arguments(ARG "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Discovered tests lose all but the first label when labels are passed as test properties, so
  # they are set on the directory, which also hands them to its subdirectories.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${ARG_LABELS})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

function(daq_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: ${target} is not built")
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
