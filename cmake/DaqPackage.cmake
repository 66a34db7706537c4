# `cpack -G DEB` in a build folder: a Debian package of what `cmake --install` puts in place,
# under /usr. Its dependencies are the Debian packages of the shared libraries the installed
# programs and modules link (dpkg-shlibdeps finds them), and PLplot's cairo driver, which PLplot
# loads by name when vxdaq writes a plot.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daqstack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Data acquisition on Linux: the acquisition engine, the NI-DAQmx and parallel-port adaptors, vxdaq")
set(CPACK_PACKAGE_CONTACT "daqstack developers <daqstack@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries: dpkg-shlibdeps finds them here, not in another package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/_CPack_Packages/Linux/DEB/${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-Linux/usr/${DAQ_INSTALL_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS plplot-driver-cairo)
include(CPack)
