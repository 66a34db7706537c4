# cmake -DNM=<nm> -DLIBRARY=<libnidaqmx.so> -DOUTPUT=<map> -P VendorExports.cmake
#   Writes a version script that exports the functions LIBRARY defines whose names are the
#   vendor's (DAQmx...), and hides the rest, the simulator's controls (DAQmxSim...) included.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES " T (DAQmx[A-Za-z0-9_]*)$")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  if(NOT name MATCHES "^DAQmxSim")
    string(APPEND names "    ${name};\n")
  endif()
endforeach()
if(names STREQUAL "")
  message(FATAL_ERROR "${LIBRARY} defines no DAQmx function")
endif()
file(WRITE ${OUTPUT} "{\n  global:\n${names}  local:\n    *;\n};\n")
