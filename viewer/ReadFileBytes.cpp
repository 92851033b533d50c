#include "ReadFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

class TFileDescriptor {
public:
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0) close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FFd; }

private:
  int FFd;
};

TFileReadResult Failure(int error) {
  TFileReadResult result;
  result.Error = std::error_code(error, std::generic_category()).message();
  return result;
}

TFileReadResult Failure(const char* reason) {
  TFileReadResult result;
  result.Error = reason;
  return result;
}

}  // namespace

TFileReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return Failure(errno);

  // The type is checked on the open descriptor, so a name swapped for a FIFO after the
  // existence test is still refused.
  struct stat info;
  if (fstat(file.Get(), &info) != 0) return Failure(errno);
  if (!S_ISREG(info.st_mode)) return Failure("Not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return Failure(EFBIG);

  TFileReadResult result;
  result.Bytes.reserve(static_cast<std::size_t>(info.st_size));
  // Read to the end rather than trusting st_size: the file may grow or shrink meanwhile,
  // and some files (under /proc) report no size at all.
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failure(errno);
    if (got == 0) break;
    if (result.Bytes.size() + static_cast<std::size_t>(got) > maxBytes) return Failure(EFBIG);
    result.Bytes.append(buffer, static_cast<std::size_t>(got));
  }
  result.Ok = true;
  return result;
}
