#include "UnmapBatch.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::size_t PageRounded(std::size_t size) {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

}  // namespace

void TUnmapBatch::Release(void* view, std::size_t size) {
  if (!view) return;
  const std::size_t span = PageRounded(size);
  if (span >= MaxBytes) {  // a large view gains nothing from waiting
    ::munmap(view, size);
    return;
  }
  if (FViews.capacity() == 0) FViews.reserve(MaxViews);
  FViews.push_back({static_cast<char*>(view), span});
  FBytes += span;
  if (FViews.size() >= MaxViews || FBytes >= MaxBytes) Flush();
}

// Only views that exactly touch are joined, so a run never covers anyone else's mapping.
void TUnmapBatch::Flush() {
  std::sort(FViews.begin(), FViews.end(),
            [](const TView& a, const TView& b) { return a.Begin < b.Begin; });
  std::size_t i = 0;
  while (i < FViews.size()) {
    char* begin = FViews[i].Begin;
    char* end = begin + FViews[i].Span;
    for (++i; i < FViews.size() && FViews[i].Begin == end; ++i) end += FViews[i].Span;
    ::munmap(begin, static_cast<std::size_t>(end - begin));
  }
  FViews.clear();
  FBytes = 0;
}
