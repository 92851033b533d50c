#include "QueueSink.h"

void TQueueSink::PostMessage(TWorkerMessage message) {
  std::lock_guard<std::mutex> lock(FMutex);
  FQueue.push_back(std::move(message));
}

std::vector<TWorkerMessage> TQueueSink::TakeAll() {
  std::lock_guard<std::mutex> lock(FMutex);
  std::vector<TWorkerMessage> taken(std::make_move_iterator(FQueue.begin()),
                                    std::make_move_iterator(FQueue.end()));
  FQueue.clear();
  return taken;
}
