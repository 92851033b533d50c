#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "QueueSink.h"
#include "WorkerSlot.h"

namespace {

// A gate the test opens to let a blocked worker go on.
class TGate {
public:
  void Wait() {
    std::unique_lock<std::mutex> lock(FMutex);
    FOpened.wait(lock, [&] { return FOpen; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(FMutex);
    FOpen = true;
    FOpened.notify_all();
  }

private:
  std::mutex FMutex;
  std::condition_variable FOpened;
  bool FOpen = false;
};

}  // namespace

TEST(WorkerSlot, RunsRoutineToItsEndAndPassesItsMessages) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  auto sink = std::make_shared<TQueueSink>();
  auto run = std::make_shared<TWorkerRun>(sink);
  const bool ran = RunWorker(
      run,
      [](TWorkerRun& r) {
        for (int i = 0; i < 3; ++i) r.Post(WM_ADDTREENODE);
        r.Post(WM_WORKERDONE);
      },
      [] { return false; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(WorkerRunning());
  const auto messages = sink->TakeAll();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages.back().Message, WM_WORKERDONE);
  for (const auto& m : messages) EXPECT_EQ(m.Run, run->Number());
}

TEST(WorkerSlot, CancelReachesTheWorker) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  auto run = std::make_shared<TWorkerRun>(nullptr);
  bool sawCancel = false;
  EXPECT_TRUE(RunWorker(
      run,
      [&](TWorkerRun& r) {
        while (!r.Cancelled()) std::this_thread::yield();
        sawCancel = true;
      },
      [] { return true; }));
  EXPECT_TRUE(sawCancel);
  EXPECT_FALSE(WorkerRunning());
}

TEST(WorkerSlot, LateWorkerKeepsTheSlotUntilItHasEnded) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  TGate gate;
  auto first = std::make_shared<TWorkerRun>(nullptr);
  // The worker ignores the stop request until the gate opens: RunWorker gives up after the
  // stop's time limit, but the slot stays occupied.
  EXPECT_TRUE(RunWorker(first, [&](TWorkerRun&) { gate.Wait(); }, [] { return true; }));
  EXPECT_TRUE(WorkerRunning());
  EXPECT_EQ(CurrentWorkerRun(), first);

  auto second = std::make_shared<TWorkerRun>(nullptr);
  bool secondRan = false;
  EXPECT_FALSE(RunWorker(second, [&](TWorkerRun&) { secondRan = true; }, [] { return false; }));
  EXPECT_FALSE(secondRan);
  EXPECT_NE(first->Number(), second->Number());

  gate.Open();
  WaitForWorkerEnd();
  EXPECT_FALSE(WorkerRunning());
  EXPECT_TRUE(RunWorker(second, [&](TWorkerRun&) { secondRan = true; }, [] { return false; }));
  EXPECT_TRUE(secondRan);
}

TEST(WorkerSlot, StartFailureGivesFalse) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  SetWorkerStartFailureForTesting(true);
  bool ran = false;
  EXPECT_FALSE(RunWorker(std::make_shared<TWorkerRun>(nullptr), [&](TWorkerRun&) { ran = true; },
                         [] { return false; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(WorkerRunning());
}
