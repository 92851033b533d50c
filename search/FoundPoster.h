#pragma once
// Posts a find's hits to the run's sink in batches (WM_ADDFOUNDITEM, the batch owned by the
// message), in the order they are added.
//
// At most MaxBatchesInFlight batches are out at a time: a batch returns its place when its
// message is freed, handled or not. A receiver that stops taking messages therefore stalls the
// find at that bound instead of letting a queue grow; a cancelled run stops waiting and drops
// what it has not posted.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "FFound.h"
#include "WorkerRun.h"

// The batches of one poster that are out; shared with the batches themselves.
struct TBatchesOut {
  std::mutex Mutex;
  std::condition_variable Returned;
  int Count = 0;  // guarded by Mutex
};

class TFoundPoster {
public:
  static constexpr std::size_t BatchHits = 1024;
  static constexpr int MaxBatchesInFlight = 32;

  explicit TFoundPoster(TWorkerRun& run);
  ~TFoundPoster() { Flush(); }
  TFoundPoster(const TFoundPoster&) = delete;
  TFoundPoster& operator=(const TFoundPoster&) = delete;

  void Add(TCFFound&& hit);
  // Moves every hit of hits (emptied) into the batches; a run of hits that would make a batch
  // of fair size by itself is posted as it is, without moving each hit.
  void AddAll(std::vector<TCFFound>& hits);
  // Posts the batch begun, if any.
  void Flush();
  // Posts the batch begun when its first hit waits longer than a moment: called before the
  // caller waits, so the receiver sees the hits found so far without many tiny batches.
  void FlushIfWaiting();

private:
  bool WaitForRoom();
  void Post(std::vector<TCFFound>&& hits);

  TWorkerRun& FRun;
  std::shared_ptr<TBatchesOut> FOut = std::make_shared<TBatchesOut>();
  std::unique_ptr<TFoundBatch> FBatch;
  std::chrono::steady_clock::time_point FBatchStarted;
};

// A batch that gives its place back to its poster when freed.
class TPostedFoundBatch : public TFoundBatch {
public:
  explicit TPostedFoundBatch(std::shared_ptr<TBatchesOut> out) : FOut(std::move(out)) {}
  ~TPostedFoundBatch() override;

private:
  std::shared_ptr<TBatchesOut> FOut;
};
