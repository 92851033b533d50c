#include "HelperThreads.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace {

constexpr unsigned MaxHelperThreads = 16;

unsigned UsableCpus() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return static_cast<unsigned>(CPU_COUNT(&cpus));
  return std::thread::hardware_concurrency();
}

}  // namespace

unsigned HelperThreadCount() {
  const unsigned cpus = UsableCpus();
  return std::clamp(cpus > 1 ? cpus - 1 : 1u, 1u, MaxHelperThreads);
}
