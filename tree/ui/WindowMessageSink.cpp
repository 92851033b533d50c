/*
 * Turns worker messages into events posted to a Qt receiver and holds a worker back while too many
 * are pending. An event counts itself out when it is destroyed, so handled and dropped messages
 * both make room. The events share ownership of the counter, which therefore outlives the sink if
 * some are still queued.
 */
#include "WindowMessageSink.h"

#include <QCoreApplication>
#include <chrono>

void TPendingMessages::Add() {
  std::lock_guard<std::mutex> lock(FMutex);
  ++FCount;
}

void TPendingMessages::Remove() {
  std::lock_guard<std::mutex> lock(FMutex);
  if (--FCount == FWakeAt) FRoom.notify_all();
}

int TPendingMessages::Count() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FCount;
}

void TPendingMessages::WaitForRoom(int high, int low, const std::atomic<bool>& cancel,
                                   const bool& detached, std::mutex& detachMutex) {
  const auto receiverGone = [&] {
    std::lock_guard<std::mutex> lock(detachMutex);
    return detached;
  };
  std::unique_lock<std::mutex> lock(FMutex);
  if (FCount < high) return;
  FWakeAt = low;
  // The cancel flag is set without a notification: it is looked at every few milliseconds.
  while (FCount > low && !cancel.load()) {
    FRoom.wait_for(lock, std::chrono::milliseconds(5));
    if (FCount > low) {
      // FMutex is released first: PostMessage locks the detach mutex and then this one through
      // Add, so nesting them the other way round here could deadlock.
      lock.unlock();
      const bool gone = receiverGone();
      lock.lock();
      if (gone) break;
    }
  }
  FWakeAt = -1;
}

void TWindowMessageSink::PostMessage(TWorkerMessage message) {
  // Held until the event is posted, so Detach cannot clear the receiver between the check and the
  // post.
  std::lock_guard<std::mutex> lock(FMutex);
  if (!FReceiver) return;  // the message, and what it carries, goes here
  FPending->Add();
  QCoreApplication::postEvent(FReceiver, new TWorkerMessageEvent(std::move(message), FPending));
}

void TWindowMessageSink::WaitForRoom(const std::atomic<bool>& cancel) {
  FPending->WaitForRoom(MaxPendingMessages, ResumeAtPendingMessages, cancel, FDetached, FMutex);
}

void TWindowMessageSink::Detach() {
  std::lock_guard<std::mutex> lock(FMutex);
  FReceiver = nullptr;
  FDetached = true;
}
