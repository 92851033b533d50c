#include "HelperThreads.h"

#include <linux/close_range.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {

constexpr unsigned MaxHelperThreads = 16;

}  // namespace

unsigned UsableCpuCount() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
    return std::max(static_cast<unsigned>(CPU_COUNT(&cpus)), 1u);
  return std::max(std::thread::hardware_concurrency(), 1u);
}

unsigned HelperThreadCount() {
  const unsigned cpus = UsableCpuCount();
  return std::clamp(cpus > 1 ? cpus - 1 : 1u, 1u, MaxHelperThreads);
}

#if defined(__SANITIZE_THREAD__)
#define TARNWICK_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARNWICK_THREAD_SANITIZER 1
#endif
#endif

bool UseOwnDescriptorTable() {
#ifdef TARNWICK_THREAD_SANITIZER
  // ThreadSanitizer takes a descriptor for the process's: the same number in two threads' own
  // tables would look like a race on one descriptor. The table stays shared there.
  return false;
#else
  // One call: a new table for this thread alone, without the copies of descriptors 3 and up.
  return close_range(3, ~0U, CLOSE_RANGE_UNSHARE) == 0;
#endif
}
