# find_package(daqstack): the installed stack's libraries as imported targets.
#   daqstack::engine  the acquisition engine's user API (#include "engine/Engine.h"); brings
#                     daqstack::com, whose headers the engine's include
#   daqstack::com     the COM stand-in (registry, VARIANTs, SAFEARRAYs, interface pointers)
#   daqstack::win32   the Win32 stand-in (events, threads, critical sections, timers)
# The headers are under include/daqstack/ of the installation, the libraries in lib/.
include(CMakeFindDependencyMacro)
find_dependency(Threads)

get_filename_component(_daqstack_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

function(_daqstack_import name library)
  if(TARGET daqstack::${name})
    return()
  endif()
  add_library(daqstack::${name} SHARED IMPORTED)
  set_target_properties(daqstack::${name} PROPERTIES
    IMPORTED_LOCATION "${_daqstack_prefix}/lib/lib${library}.so"
    IMPORTED_SONAME "lib${library}.so"
    INTERFACE_INCLUDE_DIRECTORIES "${_daqstack_prefix}/include/daqstack"
    INTERFACE_COMPILE_FEATURES cxx_std_20
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

_daqstack_import(com daqcom Threads::Threads ${CMAKE_DL_LIBS})
_daqstack_import(win32 daqwin32 Threads::Threads)
_daqstack_import(engine daqengine daqstack::com Threads::Threads)
unset(_daqstack_prefix)
