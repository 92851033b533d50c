/*
 * Gives each run its number from one atomic counter and stamps it on every message passed to the
 * sink.
 */
#include "WorkerRun.h"

namespace {
std::atomic<unsigned> NextRunNumber{1};
}

TWorkerRun::TWorkerRun(std::shared_ptr<IWorkerSink> sink)
    : FSink(std::move(sink)), FNumber(NextRunNumber.fetch_add(1)) {}

void TWorkerRun::Post(unsigned message, void* lParam) {
  if (!FSink) return;
  // May hold the worker; once cancel releases it, the message is still posted.
  FSink->WaitForRoom(WorkerCancel);
  FSink->PostMessage(TWorkerMessage{message, FNumber, lParam, nullptr});
}

void TWorkerRun::Post(unsigned message, std::unique_ptr<TWorkerPayload> payload) {
  if (!FSink) return;
  FSink->WaitForRoom(WorkerCancel);
  FSink->PostMessage(TWorkerMessage{message, FNumber, nullptr, std::move(payload)});
}
