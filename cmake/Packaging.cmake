# A Debian package of the installed files (cpack -G DEB in the build folder). The system's
# own triggers register the menu entry, the file types and the icons; no scripts of ours run
# at install or removal.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trelvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turtle drawing on a dot lattice, for teaching")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Pupils build figures on a dot lattice by steering a turtle.\n\
Every action is kept in a list from which the picture is always rebuilt, so\n\
undo, rescaling, saving, loading and printing all work from that list. A tape\n\
recorder records a small figure and plays it back turned to the turtle's\n\
heading. Pictures can be exported to PNG from the command line.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trelvo developers <trelvo@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# CPack installs without building everything first: scripts/package builds only what the
# package holds (the target package_contents), never the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
