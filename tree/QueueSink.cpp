#include "QueueSink.h"

void TQueueSink::PostMessage(TWorkerMessage message) {
  std::lock_guard<std::mutex> lock(FMutex);
  FQueue.push_back(std::move(message));
}

std::vector<TWorkerMessage> TQueueSink::TakeAll() {
  // The queue changes hands under the lock; the moves happen outside it, so a posting worker
  // never waits for them.
  std::deque<TWorkerMessage> queue;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    queue.swap(FQueue);
  }
  return std::vector<TWorkerMessage>(std::make_move_iterator(queue.begin()),
                                     std::make_move_iterator(queue.end()));
}
