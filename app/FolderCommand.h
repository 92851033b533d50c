#pragma once
// The start the subcommands with one FOLDER operand share (`tarnwick tree`, `tarnwick stat`):
// their options checked, FOLDER checked, and the scan of FOLDER.
#include <optional>
#include <string>

#include "CommandLineOptions.h"
#include "HeadlessScan.h"

// Parses argv[1..argc) as `usage` says and scans FOLDER into tree, with the kind filter and
// mask given, or with none when withFilters is false. Nothing when the tree is ready; else
// the exit status, a message on standard error said: 2 for bad arguments or a FOLDER that is
// no folder, 1 for a scan that could not run.
std::optional<int> ScanFolderOperand(int argc, char** argv, const char* usage, bool withFilters,
                                     std::string& folder, THeadlessTree& tree);
