#pragma once
// `tarnwick [--screenshot FILE] [FOLDER]`: opens the main window on FOLDER.
int RunWindowCommand(int argc, char** argv);

class TBCBTarnwickForm;
// Runs the event loop until the window's close ends the program; returns at once when the
// window was closed already.
int RunWhileShown(const TBCBTarnwickForm& form);
extern const char* const WindowCommandUsage;
