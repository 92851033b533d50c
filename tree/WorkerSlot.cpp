#include "WorkerSlot.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The state a thread shares with the slot: set as the thread's very last act.
struct TThreadEnd {
  std::mutex Mutex;
  std::condition_variable Ended;
  bool Done = false;  // guarded by Mutex
};

struct TWorkerSlot {
  std::thread WorkerHandle;
  std::shared_ptr<TWorkerRun> Run;
  std::shared_ptr<TThreadEnd> End;
  bool FailNextStart = false;

  bool Occupied() const { return WorkerHandle.joinable(); }

  // Waits up to timeout for the thread's end; joins it and empties the slot when it has ended.
  bool WaitForEnd(std::chrono::milliseconds timeout) {
    if (!Occupied()) return true;
    {
      std::unique_lock<std::mutex> lock(End->Mutex);
      if (!End->Ended.wait_for(lock, timeout, [&] { return End->Done; })) return false;
    }
    WorkerHandle.join();
    Run.reset();
    End.reset();
    return true;
  }

  ~TWorkerSlot() {
    // At process exit a worker that still runs is asked to stop; one that does not answer is
    // left to the exit rather than blocking it.
    if (!Occupied()) return;
    Run->WorkerCancel = true;
    if (!WaitForEnd(1000ms)) WorkerHandle.detach();
  }
};

TWorkerSlot& Slot() {
  static TWorkerSlot slot;
  return slot;
}

}  // namespace

bool RunWorker(const std::shared_ptr<TWorkerRun>& run, TWorkerRoutine routine,
               const std::function<bool()>& progressCancelled) {
  TWorkerSlot& slot = Slot();
  if (WorkerRunning()) return false;
  run->WorkerCancel = false;
  if (slot.FailNextStart) {
    slot.FailNextStart = false;
    return false;
  }
  auto end = std::make_shared<TThreadEnd>();
  try {
    slot.WorkerHandle = std::thread([run, end, routine = std::move(routine)] {
      routine(*run);
      std::lock_guard<std::mutex> lock(end->Mutex);
      end->Done = true;
      end->Ended.notify_all();
    });
  } catch (const std::system_error&) {
    return false;
  }
  slot.Run = run;
  slot.End = std::move(end);

  bool cancel = false;
  while (!cancel && slot.Occupied()) {
    cancel = progressCancelled();
    if (cancel) run->WorkerCancel = true;
    slot.WaitForEnd(1ms);
  }
  StopWorker();
  return true;
}

void StopWorker() {
  TWorkerSlot& slot = Slot();
  if (!slot.Occupied()) return;
  slot.Run->WorkerCancel = true;
  slot.WaitForEnd(1000ms);
}

bool WorkerRunning() {
  TWorkerSlot& slot = Slot();
  slot.WaitForEnd(0ms);
  return slot.Occupied();
}

std::shared_ptr<TWorkerRun> CurrentWorkerRun() { return Slot().Run; }

void WaitForWorkerEnd() {
  TWorkerSlot& slot = Slot();
  if (!slot.Occupied()) return;
  slot.Run->WorkerCancel = true;
  while (!slot.WaitForEnd(1000ms)) {
  }
}

void SetWorkerStartFailureForTesting(bool fail) { Slot().FailNextStart = fail; }
