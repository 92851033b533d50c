# Where `cmake --install` (and the Debian package) puts the program, and the functions each
# folder calls to install what it builds. Paths are relative to the install prefix, so the same
# rules serve `--prefix ~/.local` and the package's /usr.
#
#   tarnwick_install_executable(TARGET)   bin/, finding our shared libraries through its RPATH
#   tarnwick_install_private_executable(TARGET)
#                                         lib/tarnwick/, a program that only our executables
#                                         start, finding our libraries beside it
#   tarnwick_install_library(TARGET)      a shared library of ours into lib/tarnwick/
#   tarnwick_install_help(FILE...)        help files into share/tarnwick/help/
#
# Only what these functions (and packaging/) install is installed: tests, benchmarks and the
# fuzzer never call them.
include(GNUInstallDirs)

# Our shared libraries are private to the program: they live in a folder of their own, found
# from the executables by an RPATH relative to them, never through LD_LIBRARY_PATH.
set(TARNWICK_INSTALL_LIBDIR "lib/tarnwick")
set(TARNWICK_INSTALL_HELPDIR "${CMAKE_INSTALL_DATADIR}/tarnwick/help")

function(tarnwick_install_executable target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${TARNWICK_INSTALL_LIBDIR}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

function(tarnwick_install_private_executable target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} RUNTIME DESTINATION ${TARNWICK_INSTALL_LIBDIR})
endfunction()

function(tarnwick_install_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION ${TARNWICK_INSTALL_LIBDIR} NAMELINK_SKIP)
endfunction()

function(tarnwick_install_help)
  install(FILES ${ARGN} DESTINATION ${TARNWICK_INSTALL_HELPDIR})
endfunction()
