#pragma once
// `tarnwick partner PATH`: prints the full path (as spelled on disk) that "Togle source/header "
// would show for PATH without asking: a candidate beside it, else the remembered pair of
// iniPath. Exit status 0 when printed, 1 when there is none, 2 for bad arguments.
#include <string>

int RunPartnerCommand(int argc, char** argv, const std::string& iniPath);
extern const char* const PartnerCommandUsage;
