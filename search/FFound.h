#pragma once
// One find-in-files hit: the first match of a line. The worker posts hits in batches with
// WM_ADDFOUNDITEM; the message owns its batch, so hits that no one takes are freed with it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "WorkerRun.h"

struct TCFFound {
  static constexpr std::size_t FoundTextSize = 128;

  std::int64_t FoundLine = 0;  // zero-based
  std::string FoundPath;       // full path of the file, any length
  // The line up to its CR or LF, at most 127 bytes, zero-terminated (a zero byte in the line
  // ends it early).
  char FoundText[FoundTextSize] = {};
  std::int64_t FoundOffset = 0;  // of the match's first byte in the file
};

// Hits in the order they were found, carried by one WM_ADDFOUNDITEM.
class TFoundBatch : public TWorkerPayload {
public:
  std::vector<TCFFound> Hits;
};

// The batch a WM_ADDFOUNDITEM message carries; null for any other message.
TFoundBatch* FoundBatchOf(const TWorkerMessage& message);
