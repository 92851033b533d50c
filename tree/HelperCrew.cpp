#include "HelperCrew.h"

#include <system_error>

THelperCrew::THelperCrew(unsigned threads) {
  FThreads.reserve(threads);
  try {
    for (unsigned i = 0; i < threads; ++i) FThreads.emplace_back([this] { Run(); });
  } catch (const std::system_error&) {
    // Fewer threads do the jobs.
  }
}

THelperCrew::~THelperCrew() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FEnding = true;
  }
  FChanged.notify_all();
  for (std::thread& thread : FThreads) thread.join();
}

void THelperCrew::Start(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FJob = std::move(job);
    ++FJobNumber;
    FRunning = Size();
  }
  FChanged.notify_all();
}

void THelperCrew::Wait() {
  std::unique_lock<std::mutex> lock(FMutex);
  FChanged.wait(lock, [this] { return FRunning == 0; });
}

void THelperCrew::Run() {
  std::uint64_t done = 0;
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(FMutex);
      FChanged.wait(lock, [&] { return FEnding || FJobNumber != done; });
      if (FEnding) return;
      done = FJobNumber;
      job = FJob;
    }
    job();
    std::lock_guard<std::mutex> lock(FMutex);
    if (--FRunning == 0) FChanged.notify_all();
  }
}
