#pragma once
// The worker slot: at most one worker thread runs in the process at a time.
//
// The slot stays occupied until the thread has really ended and been joined. A worker that
// does not answer a stop request within 1000 ms keeps the slot: no new run can start, and
// WorkerRunning() stays true, until it reaches its next cancel check and ends.
#include <functional>
#include <memory>

#include "WorkerRun.h"

using TWorkerRoutine = std::function<void(TWorkerRun&)>;

// Starts routine(run) on a new thread and waits for it on the calling (window) thread:
// every millisecond progressCancelled() handles pending window messages and tells whether the
// user asked to stop, which is copied into the run's cancel flag. Returns false when the
// thread could not be started or the slot is still occupied; true once the worker has ended
// or was asked to stop (StopWorker).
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
