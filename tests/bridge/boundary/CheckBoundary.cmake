# cmake -DCXX=<compiler> -DINCLUDES=<dir;...> -DSOURCES=<dir> -P CheckBoundary.cmake
#   Compiles PublicHeader.cpp, which must succeed, and InternalHeader.cpp, which must fail for
#   want of the header alone, with the given include path.
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags "-I${dir}")
endforeach()

execute_process(COMMAND ${CXX} ${flags} ${SOURCES}/PublicHeader.cpp
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the public headers do not compile with this include path:\n${errors}")
endif()

execute_process(COMMAND ${CXX} ${flags} ${SOURCES}/InternalHeader.cpp
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "nidaqmx/mxTask.h is in reach of the bridge")
endif()
if(NOT errors MATCHES "mxTask.h")
  message(FATAL_ERROR "InternalHeader.cpp failed for another reason than the header:\n${errors}")
endif()
