#pragma once
// `tarnwick bookmarks FOLDER`: prints the bookmarks stored in iniPath for start folder FOLDER
// (as given: it names the section), in the list's order, one a line as PATH:LINE:TEXT.
// Exit status 0 when there are some, 1 when none, 2 for bad arguments.
#include <string>

int RunBookmarksCommand(int argc, char** argv, const std::string& iniPath);
extern const char* const BookmarksCommandUsage;
