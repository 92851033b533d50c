#pragma once
// `tarnwick tree [--filter BITS] [--mask TEXT] FOLDER`: prints the tree the window would show.
int RunTreeCommand(int argc, char** argv);
extern const char* const TreeCommandUsage;
