# daq_add_com_module(<target> EXPORTS <version script> SOURCES <file>...)
#   A COM in-process server: a MODULE library named <target>.so (no "lib" prefix) that exports
#   only what the version script lists, whatever the compiler makes visible (template instances
#   of the standard library and the static libraries it links included). It is never unmapped
#   once loaded: its thread-local storage and the threads it starts may outlive the last
#   reference the COM cache drops (the leak checker of the sanitizer builds reads that storage
#   at exit and crashes on an unmapped module).
function(daq_add_com_module target)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC include PRIVATE src)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,nodelete)
  daq_export_only(${target} ${ARG_EXPORTS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
