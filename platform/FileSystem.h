#pragma once
// File-system tests with the semantics the system expects of the platform.
#include <cstddef>
#include <string>

// True when path names a regular file (or a link to one).
bool FileExists(const std::string& path);
// True when path names a folder (or a link to one).
bool DirectoryExists(const std::string& path);

// Makes folder the process's current folder; false when it cannot (gone, not a folder, no
// permission to enter it).
bool SetCurrentDir(const std::string& folder);

// Finds the file `name` in `folder` as Windows would: the exact name first, else the first
// entry whose name matches ignoring ASCII case. Only regular files (or links to them) count.
// Returns the full path spelled as found on disk, or an empty string.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// The read-only attribute: the owner has no write permission. False when path is missing.
bool IsFileReadOnly(const std::string& path);

// Reads a whole file that is a regular file: opened without blocking (a FIFO or a device named
// like a source never hangs the caller), its type checked on the open descriptor, read to the
// end rather than trusting its size, and refused once it holds more than maxBytes.
enum class TReadFault { rfNone, rfOpen, rfNotRegular, rfTooLarge, rfRead };
struct TRegularFileRead {
  TReadFault Fault = TReadFault::rfNone;
  std::string Bytes;  // the contents when Fault is rfNone
  int Error = 0;      // errno of an open or read failure
};
TRegularFileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);
