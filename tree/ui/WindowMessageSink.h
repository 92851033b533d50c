#pragma once
// The window's worker sink: each message a worker posts becomes a Qt event, of the message's
// own number (WM_ADDTREENODE is event type 1025, in Qt's user range), queued to the window.
//
// The backlog is bounded: a worker that posts faster than the window handles its messages
// (hits stream in far faster than rows are made) waits while MaxPendingMessages are queued.
// The window handles, in one pass of its event loop, the events queued when the pass began;
// an unbounded backlog would make each pass longer than the last, and between passes only
// does the window paint and read the mouse (the progress window's Cancel).
#include <QEvent>
#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "WorkerRun.h"

// The count of a sink's messages posted but not yet handled (or dropped).
class TPendingMessages {
public:
  void Add();
  void Remove();
  int Count();
  // With high or more pending: waits until at most low are, or cancel is set, or the receiver
  // went away. The gap between the two marks wakes the worker once per batch, not once per
  // message handled.
  void WaitForRoom(int high, int low, const std::atomic<bool>& cancel, const bool& detached,
                   std::mutex& detachMutex);

private:
  std::mutex FMutex;  // guards FCount and FWakeAt
  std::condition_variable FRoom;
  int FCount = 0;
  int FWakeAt = -1;  // the count that wakes a waiting worker; -1: none waits
};

class TWorkerMessageEvent : public QEvent {
public:
  TWorkerMessageEvent(TWorkerMessage message, std::shared_ptr<TPendingMessages> pending)
      : QEvent(static_cast<QEvent::Type>(message.Message)),
        Message(std::move(message)),
        FPending(std::move(pending)) {}
  ~TWorkerMessageEvent() override {
    if (FPending) FPending->Remove();
  }
  // The handler may take the payload; what it leaves goes with the event.
  TWorkerMessage Message;

private:
  std::shared_ptr<TPendingMessages> FPending;
};

class TWindowMessageSink : public IWorkerSink {
public:
  static constexpr int MaxPendingMessages = 4096;
  static constexpr int ResumeAtPendingMessages = 1024;

  explicit TWindowMessageSink(QObject* receiver) : FReceiver(receiver) {}
  void PostMessage(TWorkerMessage message) override;
  void WaitForRoom(const std::atomic<bool>& cancel) override;
  // The receiver is going away: a worker that outlives it posts into nothing.
  void Detach();
  int PendingMessages() const { return FPending->Count(); }

private:
  std::mutex FMutex;  // guards FReceiver and FDetached
  QObject* FReceiver;
  bool FDetached = false;
  const std::shared_ptr<TPendingMessages> FPending = std::make_shared<TPendingMessages>();
};
