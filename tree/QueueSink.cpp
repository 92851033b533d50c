#include "QueueSink.h"

void TQueueSink::PostMessage(const TWorkerMessage& message) {
  std::lock_guard<std::mutex> lock(FMutex);
  FQueue.push_back(message);
}

std::vector<TWorkerMessage> TQueueSink::TakeAll() {
  std::lock_guard<std::mutex> lock(FMutex);
  std::vector<TWorkerMessage> taken(FQueue.begin(), FQueue.end());
  FQueue.clear();
  return taken;
}
