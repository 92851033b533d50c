#pragma once
// Reads a whole file for the viewer. Only regular files are read, and the file is opened
// without blocking, so a FIFO or a device named like a source never hangs the window.
#include <cstddef>
#include <string>

struct TFileReadResult {
  bool Ok = false;
  std::string Bytes;  // the file's contents when Ok
  std::string Error;  // why it could not be read otherwise ("Permission denied", ...)
};

// Files are loaded whole; this bound keeps a stray huge file from exhausting memory.
constexpr std::size_t MaxViewerFileSize = std::size_t(256) << 20;

TFileReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes = MaxViewerFileSize);
