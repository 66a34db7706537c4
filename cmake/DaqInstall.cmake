# What `cmake --install` puts where, relative to the prefix:
#   bin/                  vxdaq
#   lib/                  the shared libraries (engine, COM, Win32, logger, host, port access and
#                         the simulated driver)
#   lib/daqstack/         the adaptor modules with the files they read, and the host's modules
#   include/daqstack/     the public headers, spelt as in the tree (engine/AnalogInput.h, ...),
#                         with the simulated driver's NIDAQmx.h and daqmxsim/Simulator.h
#   lib/cmake/daqstack/   the CMake package; lib/pkgconfig/ the pkg-config files
#   share/doc/daqstack/   the README, the licence and the examples
#   share/daqstack/demo/  the demo's simulated devices
# Installed programs and modules find the libraries through relative run paths ($ORIGIN), so the
# tree works wherever it is put. `cpack -G DEB` in a build folder makes a Debian package of it.
set(DAQ_INSTALL_BINDIR bin)
set(DAQ_INSTALL_LIBDIR lib)
set(DAQ_INSTALL_MODULEDIR lib/daqstack)
set(DAQ_INSTALL_INCLUDEDIR include/daqstack)

# The areas' public header folders, each installed under include/daqstack/ with its name.
set(DAQ_INSTALL_HEADER_DIRS
  platform/com/include/com
  platform/win32/include/win32
  platform/engine/include/engine
  platform/engine/interfaces/include/engine)

# The run path from a folder of the prefix to lib/.
function(daq_origin_rpath result folder)
  file(RELATIVE_PATH up ${CMAKE_INSTALL_PREFIX}/${folder} ${CMAKE_INSTALL_PREFIX}/${DAQ_INSTALL_LIBDIR})
  string(REGEX REPLACE "/$" "" up "${up}")
  if(up STREQUAL "")
    set(${result} "$ORIGIN" PARENT_SCOPE)
  else()
    set(${result} "$ORIGIN/${up}" PARENT_SCOPE)
  endif()
endfunction()

function(daq_install_targets folder)
  daq_origin_rpath(rpath ${folder})
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
    install(TARGETS ${target} RUNTIME DESTINATION ${folder} LIBRARY DESTINATION ${folder})
  endforeach()
endfunction()

# Called once every area has made its targets.
function(daq_install_rules)
  set(libraries daqengine daqcom daqwin32 bravlog zy zub daqwinio)
  get_target_property(driver_imported daqmx IMPORTED)
  if(NOT driver_imported)
    list(APPEND libraries daqmx)
  endif()
  daq_install_targets(${DAQ_INSTALL_LIBDIR} ${libraries})

  get_property(modules GLOBAL PROPERTY DAQ_COM_MODULES)
  daq_install_targets(${DAQ_INSTALL_MODULEDIR} ${modules} vantresk)
  foreach(module IN LISTS modules)
    get_target_property(files ${module} DAQ_MODULE_FILES)
    if(files)
      install(FILES ${files} DESTINATION ${DAQ_INSTALL_MODULEDIR})
    endif()
  endforeach()

  daq_install_targets(${DAQ_INSTALL_BINDIR} vxdaq)

  foreach(dir IN LISTS DAQ_INSTALL_HEADER_DIRS)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION ${DAQ_INSTALL_INCLUDEDIR})
  endforeach()
  # The installed simulated driver comes with its header; the vendor's driver brings its own.
  if(NOT driver_imported)
    install(FILES ${PROJECT_SOURCE_DIR}/platform/daqmx/include/NIDAQmx.h
            DESTINATION ${DAQ_INSTALL_INCLUDEDIR})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/daqmx/include/daqmxsim
            DESTINATION ${DAQ_INSTALL_INCLUDEDIR})
  endif()

  include(CMakePackageConfigHelpers)
  set(package_dir ${DAQ_INSTALL_LIBDIR}/cmake/daqstack)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/daqstackConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/daqstackConfig.cmake
                ${PROJECT_BINARY_DIR}/daqstackConfigVersion.cmake
          DESTINATION ${package_dir})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/daqstack-engine.pc.in
                 ${PROJECT_BINARY_DIR}/daqstack-engine.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/daqstack-engine.pc DESTINATION ${DAQ_INSTALL_LIBDIR}/pkgconfig)

  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION share/doc/daqstack)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION share/doc/daqstack)
  # The demo's simulated system (DAQMXSIM_SYSTEM) and parallel port (WINIO_SIMULATION).
  install(FILES ${PROJECT_SOURCE_DIR}/tools/vxdaq/demo/system.json
                ${PROJECT_SOURCE_DIR}/tools/vxdaq/demo/parallel.json
          DESTINATION share/daqstack/demo)
endfunction()
