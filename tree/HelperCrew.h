#pragma once
// Helper threads that run one job after another, so that parallel steps in a row (a find's
// reading of the folder tree, then its search) start and end their threads once: each start
// and end of a thread maps or unmaps memory, which makes every other thread of the process
// wait for the address-space lock.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class THelperCrew {
public:
  // A crew of up to threads threads; they start with the first job.
  explicit THelperCrew(unsigned threads) : FWanted(threads) {}
  // Ends and joins the threads; a job started must be over (Wait).
  ~THelperCrew();
  THelperCrew(const THelperCrew&) = delete;
  THelperCrew& operator=(const THelperCrew&) = delete;

  // The threads the crew has or will have.
  unsigned Size() const { return FWanted; }
  // Every thread runs job once; returns the number of threads that run it (0: none could
  // start), at once. The threads still missing are started here, each on the job as soon as it
  // exists, so the first ones work while the others start. The job before must be over.
  unsigned Start(std::function<void()> job);
  // Waits until every thread has returned from the job started last.
  void Wait();

private:
  void Run();

  unsigned FWanted;
  std::mutex FMutex;  // guards everything below but the threads
  std::condition_variable FChanged;  // a job was started, one ended, or the crew ends
  std::function<void()> FJob;
  std::uint64_t FJobNumber = 0;
  unsigned FRunning = 0;
  bool FEnding = false;
  std::vector<std::thread> FThreads;  // changed by Start alone
};
