#pragma once
// Our own guide, "BCBTarnwick.qch": beside the module that holds our code (the package in a
// host, the tarnwick executable alone), or where an install puts it, share/tarnwick/help
// under the prefix of bin/ or of lib/tarnwick/.
#include <string>

inline constexpr const char* ExpertsHelpName = "BCBTarnwick.qch";
// The IDE host's manual, found the same way.
inline constexpr const char* IdeManualName = "TarnwickIDE.qch";

// The full file name of the module (shared library or executable) that holds our code.
std::string OwnModuleFileName();
// A help file of ours for a module file: the first candidate that exists, else the one beside it.
std::string HelpFileOfModule(const std::string& moduleFile, const std::string& name);
inline std::string ExpertsHelpFile(const std::string& moduleFile) { return HelpFileOfModule(moduleFile, ExpertsHelpName); }
