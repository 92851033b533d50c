#pragma once
// The worker slot: at most one worker thread runs at a time.
//
// The slot is an object whose life is its owner's (the package, or a command that runs
// alone); while it lives it is the current slot that the functions below use, and its end
// stops the worker and waits for the thread, so no thread outlives the code that started it.
//
// The slot stays occupied until the thread has really ended and been joined. A worker that
// does not answer a stop request within 1000 ms keeps the slot: no new run can start, and
// WorkerRunning() stays true, until it reaches its next cancel check and ends.
#include <functional>
#include <memory>
#include <thread>

#include "WorkerRun.h"

using TWorkerRoutine = std::function<void(TWorkerRun&)>;

class TWorkerSlot {
public:
  // Becomes the current slot; the one it replaces comes back at its end.
  TWorkerSlot();
  ~TWorkerSlot();
  TWorkerSlot(const TWorkerSlot&) = delete;
  TWorkerSlot& operator=(const TWorkerSlot&) = delete;

  static TWorkerSlot* Current();

  bool Run(const std::shared_ptr<TWorkerRun>& run, TWorkerRoutine routine,
           const std::function<bool()>& progressCancelled);
  void Stop();
  bool Running();
  std::shared_ptr<TWorkerRun> CurrentRun() const { return FRun; }
  void WaitForEnd();
  void FailNextStartForTesting(bool fail) { FFailNextStart = fail; }

private:
  struct TThreadEnd;
  bool Occupied() const { return FWorkerHandle.joinable(); }
  bool WaitForEnd(std::chrono::milliseconds timeout);

  std::thread FWorkerHandle;
  std::shared_ptr<TWorkerRun> FRun;
  std::shared_ptr<TThreadEnd> FEnd;
  bool FFailNextStart = false;
  TWorkerSlot* FPrevious;
};

// The functions of the current slot; without one no worker can start.

// Starts routine(run) on a new thread and waits for it on the calling (window) thread:
// every millisecond progressCancelled() handles pending window messages and tells whether the
// user asked to stop, which is copied into the run's cancel flag. Returns false when the
// thread could not be started, the slot is still occupied or there is no slot; true once the
// worker has ended or was asked to stop (StopWorker).
bool RunWorker(const std::shared_ptr<TWorkerRun>& run, TWorkerRoutine routine,
               const std::function<bool()>& progressCancelled);

// Asks a running worker to stop and waits at most 1000 ms for its end.
void StopWorker();

// True while the slot holds a thread that has not been joined; joins one that has ended.
bool WorkerRunning();

// The run in the slot, or none.
std::shared_ptr<TWorkerRun> CurrentWorkerRun();

// Stops the worker and waits for its end without a time limit (window destruction, tests).
void WaitForWorkerEnd();

// Test seam: makes the next thread start fail, as when the platform refuses a thread.
void SetWorkerStartFailureForTesting(bool fail);
