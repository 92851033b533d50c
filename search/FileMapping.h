#pragma once
// The bytes of a file made addressable: files above SmallFileSize are mapped, smaller ones are
// read into a private buffer with one read, so searching many small files allocates nothing
// per file. On many threads a read is far cheaper than a mapping: each map and unmap takes the
// process's address-space lock and its unmapping interrupts every CPU to flush its TLB. 256
// KiB measured faster than 64 KiB and than 1 MiB on /usr/include and the generated tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "MappedViewGuard.h"
#include "UnmapBatch.h"

class TCFileMapping {
public:
  static constexpr std::uint64_t SmallFileSize = 256 * 1024;

  TCFileMapping();
  virtual ~TCFileMapping();
  TCFileMapping(const TCFileMapping&) = delete;
  TCFileMapping& operator=(const TCFileMapping&) = delete;

  // Opens an existing regular file (read and write access unless readOnly) and makes its bytes
  // available. False for anything that is not a regular file, and when the file cannot be
  // opened, sized, mapped or read; nothing stays open then. Never blocks on a FIFO.
  virtual bool OpenMapping(const std::string& fileName, bool readOnly);
  // The same for the file name in the folder open as folderHandle (an openat handle; AT_FDCWD
  // for the current folder): a walk opens thousands of files without resolving whole paths.
  bool OpenMappingAt(int folderHandle, const std::string& name, bool readOnly);
  // Releases the view, the file and the size.
  virtual void CloseMapping();

  bool IsOpen() const { return FBytes != nullptr; }
  // The mapped file shrank while it was read: the bytes read since are not to be trusted.
  bool ViewFaulted() const { return FViewGuard.Faulted(); }
  bool IsMapped() const { return FMapView != nullptr; }
  const unsigned char* Bytes() const { return FBytes; }
  std::uint64_t FileSize() const { return FFileSize; }

protected:
  int FFileHandle = -1;
  unsigned char* FBytes = nullptr;  // the mapped view or FSmallBuffer
  void* FMapView = nullptr;         // none when the file was read into the buffer
  // Page-aligned and its pages made present at once (see the constructor).
  struct TFreeBuffer {
    void operator()(unsigned char* buffer) const;
  };
  std::unique_ptr<unsigned char[], TFreeBuffer> FSmallBuffer;
  // A large file read whole, when its view could not be mapped or watched (no registry of
  // mapped views lives).
  std::unique_ptr<unsigned char[]> FLargeBuffer;
  std::uint64_t FFileSize = 0;  // the full 64-bit size: no file is cut at 4 GiB
  std::uint64_t FCursor = 0;
  bool FReadOnly = true;

private:
  TUnmapBatch FUnmapBatch;  // closed views, unmapped in runs to save TLB flushes
  TMappedViewGuard FViewGuard;
  bool MapWholeFile(bool readOnly);
  bool ReadWholeFile(unsigned char* buffer);
  bool ReadLargeFile();
};

// The openat(2) the mappings use, replaceable so tests can make a file fail to open even when
// they run as root. Passing nullptr restores the real one.
using TOpenFileFunction = int (*)(int folderHandle, const char* path, int flags);
void SetOpenFileFunctionForTesting(TOpenFileFunction function);
