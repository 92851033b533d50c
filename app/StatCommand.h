#pragma once
// `tarnwick stat [--filter BITS] [--mask TEXT] FOLDER`: prints the statistic of the folder's
// whole tree as "Folder Statistic..." counts it on the root.
int RunStatCommand(int argc, char** argv);
extern const char* const StatCommandUsage;
