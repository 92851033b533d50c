#pragma once
// One find-in-files hit: the first match of a line. Created by the worker and posted with
// WM_ADDFOUNDITEM; whoever receives the message owns it.
#include <cstddef>
#include <cstdint>
#include <string>

struct TCFFound {
  // The line text is cut to fit the design's 128-byte field: at most 127 bytes.
  static constexpr std::size_t FoundTextSize = 128;

  std::int64_t FoundLine = 0;  // zero-based
  std::string FoundPath;       // full path of the file, any length
  std::string FoundText;       // the line up to its CR or LF (or a zero byte), at most 127 bytes
  std::int64_t FoundOffset = 0;  // of the match's first byte in the file
};
