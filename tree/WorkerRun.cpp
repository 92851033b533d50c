#include "WorkerRun.h"

namespace {
std::atomic<unsigned> NextRunNumber{1};
}

TWorkerRun::TWorkerRun(std::shared_ptr<IWorkerSink> sink)
    : FSink(std::move(sink)), FNumber(NextRunNumber.fetch_add(1)) {}

void TWorkerRun::Post(unsigned message, void* lParam) {
  if (!FSink) return;
  FSink->WaitForRoom(WorkerCancel);
  FSink->PostMessage(TWorkerMessage{message, FNumber, lParam});
}
