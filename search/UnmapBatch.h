#pragma once
// Views of files whose unmapping is put off and done in runs.
//
// Each munmap makes the kernel flush the TLB of every CPU the process runs on, by an interrupt
// to each; a search maps thousands of small files, and one munmap per file cost a quarter of
// the search. The kernel places consecutive mappings side by side, so released views are kept
// until a batch is full, then views that touch are unmapped together: one flush for a run of
// many files. A released view is never read again; a file deleted meanwhile keeps its blocks
// until its view goes with the batch.
#include <cstddef>
#include <vector>

class TUnmapBatch {
public:
  static constexpr std::size_t MaxViews = 512;
  static constexpr std::size_t MaxBytes = std::size_t{64} << 20;

  TUnmapBatch() = default;
  ~TUnmapBatch() { Flush(); }
  TUnmapBatch(const TUnmapBatch&) = delete;
  TUnmapBatch& operator=(const TUnmapBatch&) = delete;

  // The view of size bytes is no longer read; it is unmapped with the batch.
  void Release(void* view, std::size_t size);
  // Unmaps every released view now.
  void Flush();

private:
  struct TView {
    char* Begin;
    std::size_t Span;  // page-rounded size
  };
  std::vector<TView> FViews;
  std::size_t FBytes = 0;
};
