#pragma once
// The read-only attribute of a file on a platform of permission bits: read-only is the
// absence of the owner's write permission. Marking removes every write bit, clearing adds the
// owner's; the other bits stay.
#include <sys/types.h>

#include <functional>
#include <string>

// Sets (mark) or clears the attribute and gives the file's read-only state read back
// afterwards: true when it is read-only then (also when a change was refused or ignored),
// false when it is writable or its attributes cannot be read.
bool SetReadOnlyAttr(const std::string& path, bool mark);

// Test seam: replaces chmod (null restores it), for file systems that refuse or ignore it;
// tests may run as root.
using TChmodFunction = std::function<int(const char* path, mode_t mode)>;
void SetChmodForTesting(TChmodFunction chmodFunction);
