#pragma once
// File-system tests with the semantics the system expects of the platform.
#include <string>

// True when path names a regular file (or a link to one).
bool FileExists(const std::string& path);
// True when path names a folder (or a link to one).
bool DirectoryExists(const std::string& path);

// Finds the file `name` in `folder` as Windows would: the exact name first, else the first
// entry whose name matches ignoring ASCII case. Only regular files (or links to them) count.
// Returns the full path spelled as found on disk, or an empty string.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// The read-only attribute: the owner has no write permission. False when path is missing.
bool IsFileReadOnly(const std::string& path);
