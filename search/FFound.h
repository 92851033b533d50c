#pragma once
// One find-in-files hit: the first match of a line. Created by the worker and posted with
// WM_ADDFOUNDITEM; whoever receives the message owns it and deletes it.
#include <cstddef>
#include <cstdint>
#include <string>

struct TCFFound {
  static constexpr std::size_t FoundTextSize = 128;

  std::int64_t FoundLine = 0;  // zero-based
  std::string FoundPath;       // full path of the file, any length
  // The line up to its CR or LF, at most 127 bytes, zero-terminated (a zero byte in the line
  // ends it early).
  char FoundText[FoundTextSize] = {};
  std::int64_t FoundOffset = 0;  // of the match's first byte in the file

  // Hits are made on the worker and freed on the window thread, hundreds of thousands per
  // search; malloc's per-thread arenas make each such free contend with the worker's next
  // allocation. So their blocks are recycled through a lock-free pool instead.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
};
