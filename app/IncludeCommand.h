#pragma once
// `tarnwick include HEADER [--project PROJECT]`: prints the include directive "Copy
// #inclde<...> to clipboard" copies for HEADER with PROJECT as the active project (none when
// not given). Exit status 0, 2 on errors (HEADER or PROJECT not a file).
int RunIncludeCommand(int argc, char** argv);
extern const char* const IncludeCommandUsage;
