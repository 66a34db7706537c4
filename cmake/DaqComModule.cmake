# daq_add_com_module(<target> EXPORTS <version script> SOURCES <file>... [FILES <file>...])
#   A COM in-process server: a MODULE library named <target>.so (no "lib" prefix) that exports
#   only what the version script lists, whatever the compiler makes visible (template instances
#   of the standard library and the static libraries it links included). It is never unmapped
#   once loaded: its thread-local storage and the threads it starts may outlive the last
#   reference the COM cache drops (the leak checker of the sanitizer builds reads that storage
#   at exit and crashes on an unmapped module).
#   FILES are what the module reads from its own folder (an INI file named after it): copied
#   next to it in the build and installed beside it.
#   Every module is listed in the global property DAQ_COM_MODULES, which vxdaq's build (the
#   modules `vxdaq register` enters) and the install rules read.
function(daq_add_com_module target)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES;FILES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC include PRIVATE src)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,nodelete)
  daq_export_only(${target} ${ARG_EXPORTS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY DAQ_COM_MODULES ${target})
  daq_module_files(${target} ${ARG_FILES})
endfunction()

# Copies the files next to the module whenever they change, and keeps them for the install.
function(daq_module_files target)
  set(copies "")
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
      DEPENDS ${file}
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  if(copies)
    add_custom_target(${target}_files DEPENDS ${copies})
    add_dependencies(${target} ${target}_files)
  endif()
  set_property(TARGET ${target} PROPERTY DAQ_MODULE_FILES ${ARGN})
endfunction()
