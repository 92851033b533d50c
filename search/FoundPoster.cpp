#include "FoundPoster.h"

namespace {

using namespace std::chrono_literals;

// How long the first hit of a batch may wait for more before the batch goes out anyway.
constexpr auto BatchAge = 10ms;
// How often a poster waiting for room looks at the cancel flag.
constexpr auto CancelPoll = 5ms;

}  // namespace

TPostedFoundBatch::~TPostedFoundBatch() {
  {
    std::lock_guard<std::mutex> lock(FOut->Mutex);
    --FOut->Count;
  }
  FOut->Returned.notify_all();
}

TFoundPoster::TFoundPoster(TWorkerRun& run) : FRun(run) {}

void TFoundPoster::Add(TCFFound&& hit) {
  if (!FBatch) {
    FBatch = std::make_unique<TFoundBatch>();
    FBatch->Hits.reserve(BatchHits);
    FBatchStarted = std::chrono::steady_clock::now();
  }
  FBatch->Hits.push_back(std::move(hit));
  if (FBatch->Hits.size() >= BatchHits) Flush();
}

void TFoundPoster::AddAll(std::vector<TCFFound>& hits) {
  if (!FBatch && hits.size() >= BatchHits / 4 && hits.size() <= BatchHits) {
    Post(std::move(hits));
  } else {
    for (TCFFound& hit : hits) Add(std::move(hit));
  }
  hits.clear();
}

void TFoundPoster::FlushIfWaiting() {
  if (FBatch && std::chrono::steady_clock::now() - FBatchStarted >= BatchAge) Flush();
}

bool TFoundPoster::WaitForRoom() {
  std::unique_lock<std::mutex> lock(FOut->Mutex);
  while (FOut->Count >= MaxBatchesInFlight) {
    if (FRun.Cancelled()) return false;
    FOut->Returned.wait_for(lock, CancelPoll);
  }
  ++FOut->Count;
  return true;
}

void TFoundPoster::Flush() {
  if (!FBatch) return;
  std::unique_ptr<TFoundBatch> batch = std::move(FBatch);
  Post(std::move(batch->Hits));
}

void TFoundPoster::Post(std::vector<TCFFound>&& hits) {
  if (FRun.Cancelled() || !WaitForRoom()) return;  // a cancelled find posts nothing more
  auto posted = std::make_unique<TPostedFoundBatch>(FOut);
  posted->Hits = std::move(hits);
  FRun.Post(WM_ADDFOUNDITEM, std::move(posted));
}
