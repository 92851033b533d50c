/*
 * Answers questions about files and reads them whole. The tests use stat, so a link counts as what
 * it points to, and a path that cannot be examined gives false. ReadRegularFile instead does all
 * its checks on one open descriptor, so the file it checks is the file it reads, even if the name
 * is replaced meanwhile.
 */
#include "FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>

#include "FileDescriptor.h"
#include "SysUtils.h"

namespace {

bool StatFollowingLinks(const std::string& path, struct stat& info) {
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

// An empty folder means the current one, and the result then stays a bare name.
std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : IncludeTrailingPathDelimiter(folder) + name;
}

struct TDirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info;
  return StatFollowingLinks(path, info) && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info;
  return StatFollowingLinks(path, info) && S_ISDIR(info.st_mode);
}

bool SetCurrentDir(const std::string& folder) { return !folder.empty() && chdir(folder.c_str()) == 0; }

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  // A name with a delimiter would reach into another folder; it is not an entry name.
  if (name.empty() || name.find(PathDelim) != std::string::npos)
    return std::string();
  const std::string exact = JoinPath(folder, name);
  if (FileExists(exact))
    return exact;

  // The closer runs on each way out of the scan, and unique_ptr skips it when opendir gave null.
  std::unique_ptr<DIR, TDirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir)
    return std::string();
  while (const dirent* entry = readdir(dir.get())) {
    if (!SameText(entry->d_name, name))
      continue;
    const std::string candidate = JoinPath(folder, entry->d_name);
    // A folder or device whose name matches does not end the search, since a later entry may be a
    // regular file.
    if (FileExists(candidate))
      return candidate;
  }
  return std::string();
}

// Only the owner's write bit counts, not what this process may do: mode 0464 is read-only here
// although the group may write.
bool IsFileReadOnly(const std::string& path) {
  struct stat info;
  return StatFollowingLinks(path, info) && (info.st_mode & S_IWUSR) == 0;
}

namespace {
TRegularFileRead ReadFailure(TReadFault fault, int error = 0) {
  TRegularFileRead result;
  result.Fault = fault;
  result.Error = error;
  return result;
}
}  // namespace

TRegularFileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK lets the open of a FIFO without a writer return at once. O_NOCTTY keeps a terminal
  // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
  // meanwhile.
  const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return ReadFailure(TReadFault::rfOpen, errno);
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) return ReadFailure(TReadFault::rfOpen, errno);
  if (!S_ISREG(info.st_mode)) return ReadFailure(TReadFault::rfNotRegular);
  // Refusing by size first saves reading a large file and bounds the reserve below. A file of
  // exactly maxBytes passes.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    return ReadFailure(TReadFault::rfTooLarge);
  TRegularFileRead result;
  result.Bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    // A signal that interrupts the read before any data arrived is no failure, so the read is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadFailure(TReadFault::rfRead, errno);
    if (got == 0) break;
    // The file may grow while it is read: the limit holds all the same.
    if (result.Bytes.size() + static_cast<std::size_t>(got) > maxBytes)
      return ReadFailure(TReadFault::rfTooLarge);
    result.Bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return result;
}
