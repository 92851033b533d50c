// The helper crew: each job runs once on every thread, jobs one after another on the same
// threads, Wait returns only when all are over; a descriptor a helper opens for itself stays its
// own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <mutex>
#include <set>
#include <thread>

#include "HelperCrew.h"
#include "HelperThreads.h"

namespace {

TEST(HelperCrew, JobsRunOnceOnEveryThreadOfTheSameCrew) {
  THelperCrew crew(4);
  ASSERT_EQ(crew.Size(), 4u);
  std::mutex mutex;
  std::set<std::thread::id> first, second;
  std::atomic<int> slowDone{0};
  const unsigned running = crew.Start([&] {
    bool slow;
    {
      std::lock_guard<std::mutex> lock(mutex);
      slow = first.empty();
      first.insert(std::this_thread::get_id());
    }
    if (!slow) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    slowDone = 1;
  });
  EXPECT_EQ(running, 4u);
  crew.Wait();
  EXPECT_EQ(slowDone.load(), 1);  // Wait waited for the slowest
  EXPECT_EQ(first.size(), 4u);
  crew.Start([&] {
    std::lock_guard<std::mutex> lock(mutex);
    second.insert(std::this_thread::get_id());
  });
  crew.Wait();
  EXPECT_EQ(second, first);
  THelperCrew none(0);
  EXPECT_EQ(none.Start([] { ADD_FAILURE() << "a crew without threads runs nothing"; }), 0u);
  none.Wait();
}

TEST(HelperThreads, OwnDescriptorTableLeavesTheProcessesDescriptorsAlone) {
  const int processFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(processFd, 3);
  bool ownTable = false;
  int seenInHelper = 0, errorInHelper = 0;
  std::thread helper([&] {
    ownTable = UseOwnDescriptorTable();
    seenInHelper = fcntl(processFd, F_GETFD);
    errorInHelper = errno;
  });
  helper.join();
  if (!ownTable) {
    close(processFd);
    GTEST_SKIP() << "this kernel cannot give a thread a descriptor table of its own";
  }
  EXPECT_EQ(seenInHelper, -1);  // the helper's table holds only the standard streams
  EXPECT_EQ(errorInHelper, EBADF);
  EXPECT_NE(fcntl(processFd, F_GETFD), -1);  // the process still has it
  close(processFd);
}

}  // namespace
