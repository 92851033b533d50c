#pragma once
// `tarnwick find [-i] [-w] [--filter BITS] [--mask TEXT] PATTERN FOLDER`: scans FOLDER as
// `tarnwick tree` does and prints every line of its shown files that holds PATTERN, as
// PATH:LINE:TEXT. Exit status 0 with hits, 1 without, 2 for bad arguments.
int RunFindCommand(int argc, char** argv);
extern const char* const FindCommandUsage;
