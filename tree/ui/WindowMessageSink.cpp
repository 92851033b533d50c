#include "WindowMessageSink.h"

#include <QCoreApplication>

void TWindowMessageSink::PostMessage(const TWorkerMessage& message) {
  std::lock_guard<std::mutex> lock(FMutex);
  if (FReceiver) QCoreApplication::postEvent(FReceiver, new TWorkerMessageEvent(message));
}

void TWindowMessageSink::Detach() {
  std::lock_guard<std::mutex> lock(FMutex);
  FReceiver = nullptr;
}
