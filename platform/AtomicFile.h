#pragma once
// The one writer of stored files. A write never changes a file in place: the new contents go
// to a temporary file in the same folder, which is fsynced, given the old file's mode and
// renamed over the file. A reader sees the old contents or the new, never a mix, and a crash
// leaves one of the two. On failure the temporary file is removed, the file is untouched, and
// the reason is returned.
//
// Two forms:
// - Settings files (registry hives, INI files) are changed by read-modify-write under an
//   advisory lock on "<file>.lock": the file is re-read under the lock and the caller's change
//   applied to what it holds then, so two processes never lose each other's changes. A file
//   that exists but cannot be read is never overwritten.
// - Project files and edited sources are replaced whole, without a lock file.
//
// A symbolic link is written through: its target is replaced and the link stays a link.
#include <cstddef>
#include <functional>
#include <string>

// Reads a settings file. A missing file reads as empty text; false, with a reason, when the
// file exists but cannot be read, is not a regular file or holds more than maxBytes.
bool ReadSettingsFile(const std::string& fileName, std::size_t maxBytes, std::string& text,
                      std::string& error);

// The lock file beside a settings file; the file itself cannot carry the lock, since each
// update replaces its inode.
std::string SettingsLockFileName(const std::string& fileName);

// Gets the text the file holds now and changes it in place; false, with a reason in error,
// to leave the file as it is.
using TSettingsChange = std::function<bool(std::string& text, std::string& error)>;

// Creates the file's folders (mode 0700) when missing, takes the lock, re-reads the file
// (at most maxBytes), applies change and replaces the file. A new file gets mode 0600, an
// existing one keeps its mode. False, with a reason, when any step fails.
bool UpdateSettingsFile(const std::string& fileName, std::size_t maxBytes,
                        const TSettingsChange& change, std::string& error);

// What a replacement does with a file that may not be written.
enum class TReadOnlyFiles {
  rfRefuse,  // refused, as the platform's open for writing would (changes from outside)
  // Replaced all the same when it is ours (a user's own save of a read-only file, which the
  // user could make writable): the file keeps its mode, read-only after the save too.
  rfReplaceOwn,
};

// Replaces a project file or source with contents. An existing file keeps its mode (and its
// owner and group where allowed); a new one gets 0666 less the umask. The folder must exist.
// False, with a reason, when any step fails.
bool ReplaceFileContents(const std::string& fileName, const std::string& contents,
                         std::string& error, TReadOnlyFiles readOnly = TReadOnlyFiles::rfRefuse);

// The steps a test can make fail: tests may run as root, where permissions stop nothing.
enum class TFileWriteStep { fwLock, fwRead, fwCreateTemporary, fwWrite, fwSync, fwRename };
// Called before each step with the file the write is for; a nonzero errno makes that step
// fail with it. Set it while no write runs; null removes it.
using TFileWriteFault = std::function<int(TFileWriteStep step, const std::string& fileName)>;
void SetFileWriteFaultForTesting(TFileWriteFault fault);
