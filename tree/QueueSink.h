#pragma once
// A worker sink without a window: posted messages wait in a queue until the waiting thread
// takes them (the command line and the tests).
#include <deque>
#include <mutex>
#include <vector>

#include "WorkerRun.h"

class TQueueSink : public IWorkerSink {
public:
  void PostMessage(TWorkerMessage message) override;
  // Moves every queued message out, oldest first.
  std::vector<TWorkerMessage> TakeAll();

private:
  std::mutex FMutex;  // guards FQueue
  std::deque<TWorkerMessage> FQueue;
};
