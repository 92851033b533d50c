#pragma once
// Where the small `tarnwick` finds the window program, and the start of it in its place.
#include <string>

inline constexpr const char* WindowProgramName = "tarnwick-window";

// The window program for the executable in EXECUTABLEFOLDER: in the installed layout
// (bin/tarnwick) lib/tarnwick/tarnwick-window, else (the build) the one beside it.
std::string WindowProgramPath(const std::string& executableFolder);

// Replaces this process with the window program found beside the running executable, with
// ARGV unchanged. Returns only when it cannot be started: exit status 2, its reason on
// standard error.
int StartWindowProgram(char** argv);
