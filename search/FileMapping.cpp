#include "FileMapping.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFile(int folderHandle, const char* path, int flags) {
  return ::openat(folderHandle, path, flags);
}

std::atomic<TOpenFileFunction> OpenFileFunction{OpenFile};

}  // namespace

void SetOpenFileFunctionForTesting(TOpenFileFunction function) {
  OpenFileFunction = function ? function : OpenFile;
}

namespace {

constexpr std::size_t BufferAlignment = 4096;

// The read buffer's pages are made present in one call: left to fault in one by one, each
// fault of each searching thread waits for the address space lock that the others' mappings
// take.
unsigned char* NewReadBuffer(std::size_t size) {
  void* buffer = std::aligned_alloc(BufferAlignment, size);
  if (!buffer) throw std::bad_alloc();
  ::madvise(buffer, size, MADV_POPULATE_WRITE);  // a kernel without it faults them in later
  return static_cast<unsigned char*>(buffer);
}

}  // namespace

void TCFileMapping::TFreeBuffer::operator()(unsigned char* buffer) const { std::free(buffer); }

TCFileMapping::TCFileMapping() : FSmallBuffer(NewReadBuffer(SmallFileSize)) {}

TCFileMapping::~TCFileMapping() { TCFileMapping::CloseMapping(); }

bool TCFileMapping::OpenMapping(const std::string& fileName, bool readOnly) {
  return OpenMappingAt(AT_FDCWD, fileName, readOnly);
}

bool TCFileMapping::OpenMappingAt(int folderHandle, const std::string& name, bool readOnly) {
  CloseMapping();
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer; the fstat below then
  // turns it away with anything else that is not a regular file.
  const int access = readOnly ? O_RDONLY : O_RDWR;
  FFileHandle = OpenFileFunction.load()(folderHandle, name.c_str(),
                                        access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (FFileHandle < 0) {
    FFileHandle = -1;
    return false;
  }
  struct stat info {};
  if (::fstat(FFileHandle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    CloseMapping();
    return false;
  }
  FFileSize = static_cast<std::uint64_t>(info.st_size);
  FCursor = 0;
  FReadOnly = readOnly;
  const bool opened = FFileSize > SmallFileSize ? MapWholeFile(readOnly) || ReadLargeFile()
                                                : ReadWholeFile(FSmallBuffer.get());
  if (!opened) CloseMapping();
  return opened;
}

bool TCFileMapping::MapWholeFile(bool readOnly) {
  if (FFileSize > SIZE_MAX) return false;
  const int protection = readOnly ? PROT_READ : PROT_READ | PROT_WRITE;
  void* view = ::mmap(nullptr, static_cast<std::size_t>(FFileSize), protection, MAP_SHARED,
                      FFileHandle, 0);
  if (view == MAP_FAILED) return false;
  if (!FViewGuard.Watch(view, static_cast<std::size_t>(FFileSize), protection)) {
    ::munmap(view, static_cast<std::size_t>(FFileSize));
    return false;
  }
  FMapView = view;
  FBytes = static_cast<unsigned char*>(view);
  return true;
}

// Reads at most the size fstat gave; a file that shrank meanwhile yields what it still holds.
bool TCFileMapping::ReadWholeFile(unsigned char* buffer) {
  std::uint64_t filled = 0;
  while (filled < FFileSize) {
    const ssize_t got = ::read(FFileHandle, buffer + filled, FFileSize - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    filled += static_cast<std::uint64_t>(got);
  }
  FFileSize = filled;
  FBytes = buffer;
  return true;
}

// Only read-only views fall back to a copy: the bytes of a writable view are the file's.
bool TCFileMapping::ReadLargeFile() {
  if (FFileSize > SIZE_MAX || !FReadOnly) return false;
  FLargeBuffer.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(FFileSize)]);
  return FLargeBuffer && ReadWholeFile(FLargeBuffer.get());
}

void TCFileMapping::CloseMapping() {
  FViewGuard.Unwatch();
  FUnmapBatch.Release(FMapView, static_cast<std::size_t>(FFileSize));
  FMapView = nullptr;
  FBytes = nullptr;
  FLargeBuffer.reset();
  if (FFileHandle >= 0) ::close(FFileHandle);
  FFileHandle = -1;
  FFileSize = 0;
}
