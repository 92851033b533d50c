#pragma once
// The window's worker sink: each message a worker posts becomes a Qt event, of the message's
// own number (WM_ADDTREENODE is event type 1025, in Qt's user range), queued to the window.
#include <QEvent>
#include <QObject>
#include <mutex>

#include "WorkerRun.h"

class TWorkerMessageEvent : public QEvent {
public:
  explicit TWorkerMessageEvent(const TWorkerMessage& message)
      : QEvent(static_cast<QEvent::Type>(message.Message)), Message(message) {}
  const TWorkerMessage Message;
};

class TWindowMessageSink : public IWorkerSink {
public:
  explicit TWindowMessageSink(QObject* receiver) : FReceiver(receiver) {}
  void PostMessage(const TWorkerMessage& message) override;
  // The receiver is going away: a worker that outlives it posts into nothing.
  void Detach();

private:
  std::mutex FMutex;  // guards FReceiver
  QObject* FReceiver;
};
