# The Debian package (scripts/package.sh): what `cmake --install` gives, under /usr. Its
# Depends come from the shared libraries the installed executables use (dpkg-shlibdeps).
set(TARNWICK_PACKAGE_MAINTAINER "BCB Tarnwick for Linux developers <tarnwick@localhost>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TARNWICK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browser and workbench for C++Builder and Delphi source trees")
set(CPACK_PACKAGE_DESCRIPTION "A tree of a start folder's project groups, projects, packages, \
sources, headers and units, filtered by kind and filename mask, with a syntax-colouring viewer, \
find in files, source/header toggling and a draft view of a module's form built from its .dfm \
file. Its command line prints the tree, finds text and converts form files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin and Qt Help's SQLite driver at run time, so no library names
# them; without them no window opens and no help collection reads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")

include(CPack)
