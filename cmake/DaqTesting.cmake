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
#
# Code that calls the simulated driver's own controls (DAQmxSim*: the manual clock, fault
# injection, signals, external resets) links `daqmxsim`. A test program that reaches it through
# its LIBS, directly or through support libraries defined before it, is neither built nor run
# when DAQ_NIDAQMX_LIBRARY names another driver, which has no such controls.
#
# With -DBUILD_TESTING=OFF none of this is read: the product needs neither GoogleTest nor Google
# Benchmark.
include(CTest)
if(NOT BUILD_TESTING)
  return()
endif()
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
include(GoogleTest)

# A test program of no tests whose only job is to hold the precompiled GoogleTest headers: an
# executable, so that it compiles with the test programs' flags, which the reuse needs.
file(WRITE "${CMAKE_BINARY_DIR}/daq_test_headers.cpp" "")
add_executable(daq_test_headers "${CMAKE_BINARY_DIR}/daq_test_headers.cpp")
target_link_libraries(daq_test_headers PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
target_precompile_headers(daq_test_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

# Sets <result> to TRUE when the libraries, or what they link in turn, include daqmxsim.
function(daq_links_simulator result)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib STREQUAL "daqmxsim")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${lib})
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${lib} ${property})
      if(links)
        string(REGEX REPLACE "\\$<LINK_ONLY:([^>]*)>" "\\1" links "${links}")
        list(APPEND pending ${links})
      endif()
    endforeach()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

function(daq_add_gtest target)
  cmake_parse_arguments(ARG "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  set(needs_simulator FALSE)
  if(NOT DAQ_NIDAQMX_LIBRARY STREQUAL "")
    daq_links_simulator(needs_simulator ${ARG_LIBS})
  endif()
  if(needs_simulator)
    # Still a target, for what the caller sets on it, but neither built nor run.
    message(STATUS "${target} drives the simulated driver's controls: not built on ${DAQ_NIDAQMX_LIBRARY}")
    add_executable(${target} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    return()
  endif()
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
