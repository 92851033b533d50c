#include "HelperThreads.h"

#include <sched.h>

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
