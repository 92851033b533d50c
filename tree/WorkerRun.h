#pragma once
// One run of the process's single worker thread (a scan or a find in files), and the messages
// it posts to the window.
//
// A run is owned jointly by the window side and the worker thread (shared_ptr), so a worker
// that outlives its stop request still has a valid cancel flag and sink. Every message carries
// the run's number; receivers drop messages of any run but the one they wait for.
#include <atomic>
#include <memory>

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_ADDTREENODE = WM_USER + 1;   // lParam: the new TFileTreeNode
constexpr unsigned WM_ADDFOUNDITEM = WM_USER + 2;  // payload: a batch of find-in-files hits
constexpr unsigned WM_WORKERDONE = WM_USER + 3;    // lParam: none

// What a message carries and owns. It goes with the message: taken by the receiver that
// handles it, or freed with a message that is dropped, never delivered or posted into a
// detached sink.
class TWorkerPayload {
public:
  virtual ~TWorkerPayload() = default;
};

struct TWorkerMessage {
  unsigned Message = 0;
  unsigned Run = 0;
  void* LParam = nullptr;  // not owned: a tree node belongs to the model
  std::unique_ptr<TWorkerPayload> Payload;
};

// Where a worker's messages go. PostMessage is called on the worker thread; it must be
// thread-safe and never block for long.
class IWorkerSink {
public:
  virtual ~IWorkerSink() = default;
  virtual void PostMessage(TWorkerMessage message) = 0;
  // Called on the worker before each message: a sink whose receiver lags far behind holds the
  // worker here until it has caught up, or until cancel is set.
  virtual void WaitForRoom(const std::atomic<bool>& cancel) { (void)cancel; }
};

class TWorkerRun {
public:
  explicit TWorkerRun(std::shared_ptr<IWorkerSink> sink);

  unsigned Number() const { return FNumber; }
  // Set by the window thread to ask the worker to stop; the worker reads it before every step.
  std::atomic<bool> WorkerCancel{false};
  bool Cancelled() const { return WorkerCancel.load(std::memory_order_relaxed); }

  void Post(unsigned message, void* lParam = nullptr);
  void Post(unsigned message, std::unique_ptr<TWorkerPayload> payload);

private:
  std::shared_ptr<IWorkerSink> FSink;
  unsigned FNumber;
};
