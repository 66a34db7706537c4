# Test and benchmark helpers.
#
# daq_add_gtest(<target> LABELS <label>... SOURCES <file>... [LIBS <lib>...])
#   A GoogleTest executable whose cases CTest discovers. The labels go to every test of the
#   directory and its subdirectories, so `ctest -L <label>` runs one area; tests that need a
#   further label (slow) live in a subdirectory of their own. GoogleTest's headers come
#   precompiled, once for all test programs (a tenth of the tests' compile time at -O2 and a
#   third of it in an unoptimised Clang build).
#   Each label, its own and those of the directories above, gets a target tests_<label> that
#   builds the label's test programs, so that a build can make only the tests it runs.
# daq_tests_run(<target> LABELS <label>...)
#   The tests of these labels run <target>: tests_<label> builds it.
# daq_add_benchmark(<target> SOURCES <file>... [LIBS <lib>...])
#   A Google Benchmark program with the shared main (bench/support: min / median / max of
#   several runs); benchmarks never run as tests.
include(CTest)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
include(GoogleTest)

# A test program of no tests whose only job is to hold the precompiled GoogleTest headers: an
# executable, so that it compiles with the test programs' flags, which the reuse needs.
file(WRITE "${CMAKE_BINARY_DIR}/daq_test_headers.cpp" "")
add_executable(daq_test_headers "${CMAKE_BINARY_DIR}/daq_test_headers.cpp")
target_link_libraries(daq_test_headers PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
target_precompile_headers(daq_test_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

function(daq_add_gtest target)
  cmake_parse_arguments(ARG "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_precompile_headers(${target} REUSE_FROM daq_test_headers)
  # Discovered tests lose all but the first label when labels are passed as test properties, so
  # they are set on the directory, which also hands them to its subdirectories.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${ARG_LABELS})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  set(labels ${ARG_LABELS})
  get_directory_property(parent PARENT_DIRECTORY)
  while(parent)
    get_directory_property(inherited DIRECTORY "${parent}" LABELS)
    list(APPEND labels ${inherited})
    get_directory_property(parent DIRECTORY "${parent}" PARENT_DIRECTORY)
  endwhile()
  daq_tests_run(${target} LABELS ${labels})
endfunction()

function(daq_tests_run target)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  list(REMOVE_DUPLICATES ARG_LABELS)
  foreach(label IN LISTS ARG_LABELS)
    if(NOT TARGET tests_${label})
      add_custom_target(tests_${label})
    endif()
    add_dependencies(tests_${label} ${target})
  endforeach()
endfunction()

function(daq_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: ${target} is not built")
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} bench_main benchmark::benchmark Threads::Threads)
endfunction()
