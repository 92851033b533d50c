/*
 * Loads a hive file into a TRegHive and rewrites it as a whole with POSIX calls. Load reads the
 * text up to a size limit and parses it, without taking the lock. Update locks a separate file,
 * loads the hive again, runs the caller's edit and has ReplaceFile rename a finished temporary
 * file over the old one. TFileHandle closes the descriptors on early returns, and the same closing
 * releases the lock.
 */
#include "RegHiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "RegHive.h"
#include "SysUtils.h"

namespace {

// Reads errno, so it has to run before any cleanup call that could overwrite it, such as the
// unlink in ReplaceFile.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class TFileHandle {
public:
  explicit TFileHandle(int fd) : FFd(fd) {}
  ~TFileHandle() {
    if (FFd >= 0)
      close(FFd);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Fd() const { return FFd; }
  bool Close() {
    const int fd = FFd;
    // Forgetting the descriptor first keeps the destructor from closing the same number again,
    // when it could already belong to another open file.
    FFd = -1;
    return close(fd) == 0;
  }

private:
  int FFd;
};

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  // O_NONBLOCK: a FIFO in the hive's place must not block the open.
  TFileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Fd() < 0) {
    // A missing file counts as success with empty text, so the first Update can start from
    // nothing.
    if (errno == ENOENT)
      return true;
    error = Reason("Cannot open", path);
    return false;
  }
  struct stat info;
  if (fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > TRegHiveFile::MaxFileSize) {
    error = "Not a readable hive file of at most 64 MiB: '" + path + "'";
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.Fd(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      error = Reason("Cannot read", path);
      return false;
    }
    if (got == 0)
      return true;
    // The file can grow after fstat, so the limit is checked again before each append; exactly 64
    // MiB still passes.
    if (text.size() + static_cast<std::size_t>(got) > TRegHiveFile::MaxFileSize) {
      error = "The hive file grew beyond 64 MiB: '" + path + "'";
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0)
      return false;
    // A write may take only part of the data: if 4 of 10 bytes go out, the next call starts at
    // byte 4 with 6 left.
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// mkdir -p with mode 0700 for the folders it creates.
bool MakeFolders(const std::string& folder, std::string& error) {
  std::string::size_type pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading delimiter. With '/' as the delimiter, "/a/b" gives
    // "/a" and then, when find returns npos, the whole "/a/b"; that npos also ends the loop.
    pos = folder.find(PathDelim, pos + 1);
    const std::string prefix = folder.substr(0, pos);
    if (prefix.empty() || mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST)
      continue;
    error = Reason("Cannot create the folder", prefix);
    return false;
  }
  struct stat info;
  // mkdir reports EEXIST for a plain file too, so the final path still has to prove to be a
  // folder.
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = "Not a folder: '" + folder + "'";
    return false;
  }
  return true;
}

// A temporary file in the hive's folder, fsynced, then renamed over the hive.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error) {
  std::string temporary = path + ".XXXXXX";
  // mkostemp fills in the X's in place, so the string then names the real file for rename and
  // unlink.
  TFileHandle file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.Fd() < 0) {
    error = Reason("Cannot create a temporary file beside", path);
    return false;
  }
  const bool written = WriteAll(file.Fd(), text) && fsync(file.Fd()) == 0;
  // The order matters: rename runs only after the data is written, synced and closed without
  // error, so a failed step leaves the old hive in place.
  if (!written || !file.Close() || rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("Cannot write", path);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void SyncFolder(const std::string& folder) {
  TFileHandle dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Fd() >= 0)
    fsync(dir.Fd());
}

bool LockExclusively(int fd) {
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

}  // namespace

TRegHiveFile::TRegHiveFile(std::string fileName) : FFileName(std::move(fileName)) {}

bool TRegHiveFile::Load(TRegHive& hive, std::string& error) const {
  std::string text;
  if (!ReadWholeFile(FFileName, text, error)) {
    hive.Parse(std::string());
    return false;
  }
  hive.Parse(text);
  return true;
}

bool TRegHiveFile::Update(const std::function<void(TRegHive&)>& change, TRegHive& hive,
                          std::string& error) const {
  const std::string folder = ExcludeTrailingPathDelimiter(ExtractFilePath(FFileName));
  if (!folder.empty() && !MakeFolders(folder, error))
    return false;
  // The lock lasts until this handle leaves scope, which puts the load, the edit and the
  // replacement under one lock.
  TFileHandle lock(open(LockFileName().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.Fd() < 0 || !LockExclusively(lock.Fd())) {
    error = Reason("Cannot lock", LockFileName());
    return false;
  }
  if (!Load(hive, error))
    return false;
  // The edit has to follow the load: applied to an older copy, it would drop values another
  // process has saved since.
  change(hive);
  if (!ReplaceFile(FFileName, hive.Serialize(), error))
    return false;
  SyncFolder(folder);
  return true;
}
