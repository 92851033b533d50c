#pragma once
// Starts a program as ShellExecute did: detached (it outlives us and is never our zombie), in
// a working folder of its own, with an argument list and never a shell. Arguments and paths
// are bytes and reach the program unchanged: blanks, quotes, "$(...)", ";" or bytes that are
// no UTF-8 mean nothing here.
#include <string>
#include <vector>

// Searches PATH as execvp does for a program name without '/'; a name with one is a path
// (relative to the current folder). Empty when no executable regular file is found.
std::string FindProgram(const std::string& program);

// Starts program with arguments (argv[1] on) in workingFolder. False, with the reason, when
// the program is not found, cannot be run, or the folder cannot be entered.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string& error);
