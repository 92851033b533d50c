// The usages of the commands only the window program runs, apart from their Qt code: the help
// that the small `tarnwick` prints names them too.
#include "FormCommand.h"
#include "WindowCommand.h"

const char* const FormCommandUsage =
    "tarnwick form FILE | --to-text FILE | --to-binary FILE OUT |\n"
    "               --render FILE OUT.png [--size WIDTHxHEIGHT]";

const char* const WindowCommandUsage = "tarnwick [--screenshot FILE] [FOLDER]";
