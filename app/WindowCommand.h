#pragma once
// `tarnwick [--screenshot FILE] [FOLDER]`: opens the main window on FOLDER.
int RunWindowCommand(int argc, char** argv);
extern const char* const WindowCommandUsage;
