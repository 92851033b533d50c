/*
 * Hands one job at a time to threads that stay alive between jobs. Start stores the job and raises
 * its number; Run, on each thread, sees the new number, copies the job and calls it. Wait blocks
 * until the count of running threads is back at zero.
 */
#include "HelperCrew.h"

#include <system_error>

THelperCrew::~THelperCrew() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FEnding = true;
  }
  FChanged.notify_all();
  for (std::thread& thread : FThreads) thread.join();
}

unsigned THelperCrew::Start(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FJob = std::move(job);
    ++FJobNumber;
    // Counted before any thread wakes, so Wait cannot see zero too early.
    FRunning = static_cast<unsigned>(FThreads.size());
  }
  FChanged.notify_all();
  while (FThreads.size() < FWanted) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      ++FRunning;  // the new thread runs the job before it waits for another
    }
    try {
      FThreads.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
      std::lock_guard<std::mutex> lock(FMutex);
      --FRunning;
      FWanted = static_cast<unsigned>(FThreads.size());  // fewer threads do the jobs
      if (FRunning == 0) FChanged.notify_all();
    }
  }
  return static_cast<unsigned>(FThreads.size());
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
      // A new thread has done at 0 while the first job is number 1, so it takes the current job
      // without waiting for a notification.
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
