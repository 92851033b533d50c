// A message owns what it carries: a payload goes with a message that no one handles.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <memory>

#include "WindowMessageSink.h"

namespace {

class TWatchedPayload : public TWorkerPayload {
public:
  explicit TWatchedPayload(int& alive) : FAlive(alive) { ++FAlive; }
  ~TWatchedPayload() override { --FAlive; }

private:
  int& FAlive;
};

TEST(WindowMessageSinkTest, PayloadsOfUnhandledMessagesAreFreed) {
  int alive = 0;
  auto receiver = std::make_unique<QObject>();
  auto sink = std::make_shared<TWindowMessageSink>(receiver.get());
  TWorkerRun run(sink);

  // Queued to a receiver that goes before handling it: freed with the receiver's events.
  run.Post(WM_ADDFOUNDITEM, std::make_unique<TWatchedPayload>(alive));
  run.Post(WM_ADDFOUNDITEM, std::make_unique<TWatchedPayload>(alive));
  EXPECT_EQ(alive, 2);
  receiver.reset();
  EXPECT_EQ(alive, 0);

  // Posted into a detached sink: freed at once.
  sink->Detach();
  run.Post(WM_ADDFOUNDITEM, std::make_unique<TWatchedPayload>(alive));
  EXPECT_EQ(alive, 0);
}

// Handled by a receiver that ignores it: freed with the event.
TEST(WindowMessageSinkTest, PayloadOfAnIgnoredEventIsFreed) {
  int alive = 0;
  QObject receiver;
  auto sink = std::make_shared<TWindowMessageSink>(&receiver);
  TWorkerRun run(sink);
  run.Post(WM_ADDFOUNDITEM, std::make_unique<TWatchedPayload>(alive));
  EXPECT_EQ(alive, 1);
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(alive, 0);
}

}  // namespace
