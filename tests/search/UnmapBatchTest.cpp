// Released views are unmapped in runs; a run must never reach over a mapping between views.
#include <gtest/gtest.h>

#include <cerrno>

#include <sys/mman.h>
#include <unistd.h>

#include "UnmapBatch.h"

namespace {

bool IsMapped(void* page, std::size_t size) {
  return msync(page, size, MS_ASYNC) == 0 || errno != ENOMEM;
}

TEST(UnmapBatchTest, UnmapsTouchingViewsTogetherAndLeavesOthersAlone) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Five pages side by side: views at 0, 1 and 3 (of sizes below a page, as files are), a
  // mapping that is no view at 2, and one view at 4 kept for later.
  auto* base = static_cast<char*>(
      mmap(nullptr, 5 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(base, MAP_FAILED);
  {
    TUnmapBatch batch;
    batch.Release(base + 3 * page, 100);
    batch.Release(base, page - 1);
    batch.Release(base + page, 1);
    EXPECT_TRUE(IsMapped(base, page));  // nothing goes before the batch is flushed
    batch.Flush();
    EXPECT_FALSE(IsMapped(base, page));
    EXPECT_FALSE(IsMapped(base + page, page));
    EXPECT_TRUE(IsMapped(base + 2 * page, page));
    EXPECT_FALSE(IsMapped(base + 3 * page, page));
    batch.Release(base + 4 * page, page);
    EXPECT_TRUE(IsMapped(base + 4 * page, page));
  }
  EXPECT_FALSE(IsMapped(base + 4 * page, page));  // the batch's end flushes it
  base[2 * page] = 1;                             // still ours and writable
  munmap(base + 2 * page, page);
}

}  // namespace
