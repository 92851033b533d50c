#include "FormFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FormError.h"

namespace {

std::function<TFormFileRead(const std::string&)>& Seam() {
  static std::function<TFormFileRead(const std::string&)> reader;
  return reader;
}

TFormFileRead Fail(TFormFileFault fault, int error = 0) {
  TFormFileRead result;
  result.Fault = fault;
  if (error) result.SystemMessage = std::strerror(error);
  return result;
}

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

}  // namespace

TFormFileRead ReadFormFile(const std::string& path) {
  TFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return Fail(TFormFileFault::ffOpen, errno);
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) return Fail(TFormFileFault::ffOpen, errno);
  if (!S_ISREG(info.st_mode)) return Fail(TFormFileFault::ffNotRegular);
  if (static_cast<std::uint64_t>(info.st_size) > MaxFormFileSize) return Fail(TFormFileFault::ffTooLarge);
  TFormFileRead result;
  result.Data.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(TFormFileFault::ffRead, errno);
    if (got == 0) break;
    // The file may grow while it is read: the limit holds all the same.
    if (result.Data.size() + static_cast<size_t>(got) > MaxFormFileSize) return Fail(TFormFileFault::ffTooLarge);
    result.Data.append(buffer, static_cast<size_t>(got));
  }
  return result;
}

void SetFormFileReaderForTesting(std::function<TFormFileRead(const std::string&)> reader) {
  Seam() = std::move(reader);
}

TFormFileRead ReadFormFileThroughSeam(const std::string& path) { return Seam() ? Seam()(path) : ReadFormFile(path); }

std::string FormLoadErrorText(const std::string& path) { return StringPrintf("File \"%s\" Load Error", path.c_str()); }

std::string FormFileFaultMessage(const TFormFileRead& read, const std::string& path) {
  switch (read.Fault) {
    case TFormFileFault::ffOpen:
      return StringPrintf("Cannot open file \"%s\". %s", path.c_str(), read.SystemMessage.c_str());
    case TFormFileFault::ffNotRegular:
      return StringPrintf("Cannot open file \"%s\". Not a regular file", path.c_str());
    case TFormFileFault::ffTooLarge:
      return FormLoadErrorText(path) + ": EReadError The file is larger than 64 MiB";
    case TFormFileFault::ffRead:
      return FormLoadErrorText(path) + ": EReadError " + read.SystemMessage;
    case TFormFileFault::ffNone: break;
  }
  return std::string();
}
