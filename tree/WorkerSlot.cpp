/*
 * Starts a worker thread, polls the caller for a stop request while it works, and joins it after
 * its end. The thread raises Done in a TThreadEnd shared with the slot; the timed WaitForEnd waits
 * for that flag and only then joins, since std::thread has no join with a time limit. Run, Stop,
 * Running and the unlimited WaitForEnd build on it, and the free functions forward to the current
 * slot.
 */
#include "WorkerSlot.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace std::chrono_literals;

// The state a thread shares with the slot: set as the thread's very last act.
struct TWorkerSlot::TThreadEnd {
  std::mutex Mutex;
  std::condition_variable Ended;
  bool Done = false;  // guarded by Mutex
};

namespace {
// Set and read on the window thread only.
TWorkerSlot* CurrentSlot = nullptr;
}  // namespace

TWorkerSlot::TWorkerSlot() : FPrevious(CurrentSlot) { CurrentSlot = this; }

TWorkerSlot::~TWorkerSlot() {
  // The thread runs code of the slot's owner (a package may be unloaded next): wait for it.
  WaitForEnd();
  if (CurrentSlot == this) CurrentSlot = FPrevious;
}

TWorkerSlot* TWorkerSlot::Current() { return CurrentSlot; }

bool TWorkerSlot::WaitForEnd(std::chrono::milliseconds timeout) {
  if (!Occupied()) return true;
  {
    std::unique_lock<std::mutex> lock(FEnd->Mutex);
    if (!FEnd->Ended.wait_for(lock, timeout, [&] { return FEnd->Done; })) return false;
  }
  // Done is already set, so the join waits only for the thread's last steps.
  FWorkerHandle.join();
  FRun.reset();
  FEnd.reset();
  return true;
}

bool TWorkerSlot::Run(const std::shared_ptr<TWorkerRun>& run, TWorkerRoutine routine,
                      const std::function<bool()>& progressCancelled) {
  // Running also joins a worker that has ended, which frees the slot for this run.
  if (Running()) return false;
  run->WorkerCancel = false;
  if (FFailNextStart) {
    FFailNextStart = false;
    return false;
  }
  auto end = std::make_shared<TThreadEnd>();
  try {
    FWorkerHandle = std::thread([run, end, routine = std::move(routine)] {
      routine(*run);
      std::lock_guard<std::mutex> lock(end->Mutex);
      end->Done = true;
      end->Ended.notify_all();
    });
  } catch (const std::system_error&) {
    return false;
  }
  // Set only once the thread exists: Stop and WaitForEnd rely on an occupied slot having both.
  FRun = run;
  FEnd = std::move(end);

  bool cancel = false;
  while (!cancel && Occupied()) {
    cancel = progressCancelled();
    if (cancel) run->WorkerCancel = true;
    // Paces the loop and, when the thread has ended, joins it, which ends the loop.
    WaitForEnd(1ms);
  }
  // Returns at once if the thread was joined; after a stop request it gives the worker up to 1000
  // ms more.
  Stop();
  return true;
}

void TWorkerSlot::Stop() {
  if (!Occupied()) return;
  FRun->WorkerCancel = true;
  WaitForEnd(1000ms);
}

bool TWorkerSlot::Running() {
  // A zero timeout looks at Done without waiting for it.
  WaitForEnd(0ms);
  return Occupied();
}

void TWorkerSlot::WaitForEnd() {
  if (!Occupied()) return;
  FRun->WorkerCancel = true;
  while (!WaitForEnd(1000ms)) {
  }
}

bool RunWorker(const std::shared_ptr<TWorkerRun>& run, TWorkerRoutine routine,
               const std::function<bool()>& progressCancelled) {
  TWorkerSlot* slot = TWorkerSlot::Current();
  return slot && slot->Run(run, std::move(routine), progressCancelled);
}

void StopWorker() {
  if (TWorkerSlot* slot = TWorkerSlot::Current()) slot->Stop();
}

bool WorkerRunning() {
  TWorkerSlot* slot = TWorkerSlot::Current();
  return slot && slot->Running();
}

std::shared_ptr<TWorkerRun> CurrentWorkerRun() {
  TWorkerSlot* slot = TWorkerSlot::Current();
  // A run whose thread has ended is still returned until some call joins that thread.
  return slot ? slot->CurrentRun() : nullptr;
}

void WaitForWorkerEnd() {
  if (TWorkerSlot* slot = TWorkerSlot::Current()) slot->WaitForEnd();
}

void SetWorkerStartFailureForTesting(bool fail) {
  if (TWorkerSlot* slot = TWorkerSlot::Current()) slot->FailNextStartForTesting(fail);
}
