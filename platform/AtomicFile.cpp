#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "FileDescriptor.h"
#include "FileSystem.h"
#include "SysUtils.h"

namespace {

TFileWriteFault& WriteFault() {
  static TFileWriteFault fault;
  return fault;
}

// Sets errno and gives true when a test asked this step to fail.
bool Injected(TFileWriteStep step, const std::string& fileName) {
  const TFileWriteFault& fault = WriteFault();
  if (!fault) return false;
  const int error = fault(step, fileName);
  if (error == 0) return false;
  errno = error;
  return true;
}

// The default error is read before anything is built: no argument here allocates.
std::string Reason(const char* what, const std::string& path, int error = errno) {
  return std::string(what) + " '" + path + "': " + std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const std::string folder = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
  return folder.empty() && !path.empty() && path.front() == PathDelim ? "/" : folder;
}

// The file a path names once its symbolic links are followed; the last one may dangle, and
// the file it names is then created.
bool FollowLinks(const std::string& path, std::string& target, std::string& error) {
  target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::error_code ec;
    const std::string link = std::filesystem::read_symlink(target, ec).string();
    if (ec) {
      error = Reason("Cannot read the link", target, ec.value());
      return false;
    }
    target = !link.empty() && link.front() == PathDelim ? link : ExtractFilePath(target) + link;
  }
  error = Reason("Cannot follow the links of", path, ELOOP);
  return false;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    if (wrote == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// A new file beside target, opened exclusively, so no other file is ever written through.
TFileDescriptor CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
  thread_local std::minstd_rand random(std::random_device{}());
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".";
    for (int i = 0; i < 6; ++i) name += Letters[random() % (sizeof Letters - 1)];
    TFileDescriptor file(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (file.IsOpen() || errno != EEXIST) return file;
  }
  return TFileDescriptor();
}

// The old file's owner, group and mode for the temporary file. Changing the owner needs
// privileges: without them the group alone is tried, and failing that both stay ours.
bool TakeOverAttributes(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
  return fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncFolder(const std::string& folder) {
  // Makes the rename itself durable; a failure here leaves a complete file either way.
  const TFileDescriptor dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.IsOpen()) fsync(dir.Get());
}

// A file that may not be written is replaced only when asked to and only when it is ours,
// so we could have made it writable ourselves.
bool MayReplace(const std::string& target, const struct stat& old, TReadOnlyFiles readOnly) {
  if (access(target.c_str(), W_OK) == 0) return true;
  const int denied = errno;
  if (readOnly == TReadOnlyFiles::rfReplaceOwn && denied == EACCES &&
      (old.st_uid == geteuid() || geteuid() == 0))
    return true;
  errno = denied;
  return false;
}

// A replacement writes over nothing yet, or over a regular file that may be written.
bool CheckTarget(const std::string& fileName, const std::string& target, TReadOnlyFiles readOnly,
                 struct stat& old, bool& exists, std::string& error) {
  exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT)
    error = Reason("Cannot write", fileName);
  else if (exists && !S_ISREG(old.st_mode))
    error = "Not a regular file: '" + fileName + "'";
  else if (exists && !MayReplace(target, old, readOnly))
    error = Reason("Cannot write", fileName);
  else
    return true;
  return false;
}

// Writes, takes over the old file's attributes, syncs, closes and renames the temporary file
// over target. Null on success, else what failed, with the reason in errno.
const char* FinishTemporary(TFileDescriptor& file, const std::string& temporary, const std::string& target,
                            const std::string& fileName, const std::string& contents,
                            const struct stat* old) {
  if (Injected(TFileWriteStep::fwWrite, fileName) || !WriteAll(file.Get(), contents) ||
      (old != nullptr && !TakeOverAttributes(file.Get(), *old)))
    return "Cannot write";
  if (Injected(TFileWriteStep::fwSync, fileName) || fsync(file.Get()) != 0 || !file.Close())
    return "Cannot write";
  if (Injected(TFileWriteStep::fwRename, fileName) || rename(temporary.c_str(), target.c_str()) != 0)
    return "Cannot replace";
  return nullptr;
}

// The replacement both forms share. newFileMode is the creation mode of a file that does
// not exist yet (less the umask).
bool Replace(const std::string& fileName, const std::string& contents, mode_t newFileMode,
             TReadOnlyFiles readOnly, std::string& error) {
  std::string target;
  struct stat old {};
  bool exists = false;
  if (!FollowLinks(fileName, target, error) ||
      !CheckTarget(fileName, target, readOnly, old, exists, error))
    return false;
  std::string temporary;
  TFileDescriptor file = Injected(TFileWriteStep::fwCreateTemporary, fileName)
                             ? TFileDescriptor()
                             : CreateTemporary(target, exists ? 0600 : newFileMode, temporary);
  if (!file.IsOpen()) {
    error = Reason("Cannot create a temporary file beside", target);
    return false;
  }
  if (const char* failed = FinishTemporary(file, temporary, target, fileName, contents, exists ? &old : nullptr)) {
    error = Reason(failed, fileName);
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

// mkdir -p with mode 0700 for the folders it creates.
bool MakeFolders(const std::string& folder, std::string& error) {
  std::string::size_type pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find(PathDelim, pos + 1);
    const std::string prefix = folder.substr(0, pos);
    if (prefix.empty() || mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) continue;
    error = Reason("Cannot create the folder", prefix);
    return false;
  }
  if (!DirectoryExists(folder)) {
    error = "Not a folder: '" + folder + "'";
    return false;
  }
  return true;
}

bool LockExclusively(int fd) {
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

bool ReadSettingsFile(const std::string& fileName, std::size_t maxBytes, std::string& text,
                      std::string& error) {
  text.clear();
  if (Injected(TFileWriteStep::fwRead, fileName)) {
    error = Reason("Cannot read", fileName);
    return false;
  }
  TRegularFileRead read = ReadRegularFile(fileName, maxBytes);
  switch (read.Fault) {
    case TReadFault::rfNone: text = std::move(read.Bytes); return true;
    case TReadFault::rfOpen:
      if (read.Error == ENOENT) return true;
      error = Reason("Cannot open", fileName, read.Error);
      return false;
    case TReadFault::rfRead: error = Reason("Cannot read", fileName, read.Error); return false;
    case TReadFault::rfNotRegular: error = "Not a regular file: '" + fileName + "'"; return false;
    case TReadFault::rfTooLarge:
      error = "The file is larger than " + std::to_string(maxBytes >> 20) + " MiB: '" + fileName + "'";
      return false;
  }
  return false;
}

std::string SettingsLockFileName(const std::string& fileName) { return fileName + ".lock"; }

bool UpdateSettingsFile(const std::string& fileName, std::size_t maxBytes,
                        const TSettingsChange& change, std::string& error) {
  const std::string folder = FolderOf(fileName);
  if (!folder.empty() && !MakeFolders(folder, error)) return false;
  const std::string lockName = SettingsLockFileName(fileName);
  const TFileDescriptor lock(Injected(TFileWriteStep::fwLock, fileName)
                                 ? -1
                                 : open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock.IsOpen() || !LockExclusively(lock.Get())) {
    error = Reason("Cannot lock", lockName);
    return false;
  }
  std::string text;
  return ReadSettingsFile(fileName, maxBytes, text, error) && change(text, error) &&
         Replace(fileName, text, 0600, TReadOnlyFiles::rfRefuse, error);
}

bool ReplaceFileContents(const std::string& fileName, const std::string& contents,
                         std::string& error, TReadOnlyFiles readOnly) {
  return Replace(fileName, contents, 0666, readOnly, error);
}

void SetFileWriteFaultForTesting(TFileWriteFault fault) { WriteFault() = std::move(fault); }
