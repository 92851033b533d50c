#include "SearchPool.h"

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// How often a waiting thread looks at the cancel flag, which is set without a notification.
constexpr auto CancelPoll = 5ms;

}  // namespace

TSearchFolder::TSearchFolder(int parent, const TFileTreeNode& node)
    : FFolder(::openat(parent, (parent == AT_FDCWD ? node.GetFullPath() : node.Name).c_str(),
                       O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

TSearchPool::TSearchPool(const TSearchRequest& request, unsigned threads,
                         const std::atomic<bool>& cancel, TFoundPoster& poster)
    : FRequest(request), FCancel(cancel), FPoster(poster), FJobs(MaxFilesInFlight) {
  threads = std::max(threads, 1u);
  FThreads.reserve(threads);
  try {
    for (unsigned i = 0; i < threads; ++i) FThreads.emplace_back([this] { Run(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for search all the same; none at all is caught by Add.
  }
}

TSearchPool::~TSearchPool() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStopping = true;
  }
  FWork.notify_all();
  FRoom.notify_all();
  for (std::thread& thread : FThreads) thread.join();
}

void TSearchPool::Add(TFileToSearch file) {
  if (FThreads.empty()) {  // no thread could be started: search here
    TCFileSearch searcher;
    searcher.SetCancelFlag(&FCancel);
    SearchFile(searcher, file, FRequest, [this](TCFFound&& hit) { FPoster.Add(std::move(hit)); });
    return;
  }
  // FAdded and FDelivered change on this thread only, so it reads them without the lock.
  if (FAdded - FDelivered >= MaxFilesInFlight) Deliver(FAdded - MaxFilesInFlight + 1, true);
  {
    std::lock_guard<std::mutex> lock(FMutex);
    TJob& job = JobAt(FAdded);
    job.File = std::move(file);
    job.Done = false;
    ++FAdded;
    if (FAdded - FPublished < PublishGroup) return;
    PublishLocked();
  }
  Deliver(FAdded, false);
}

void TSearchPool::PublishLocked() {
  if (FPublished == FAdded) return;
  FPublished = FAdded;
  // One thread per group: a thread that finds more files waiting goes on with them, so only as
  // many threads wake as the files keep busy.
  if (FIdleThreads > 0) FWork.notify_one();
}

void TSearchPool::Finish() {
  if (FThreads.empty()) return;
  Deliver(FAdded, true);
}

void TSearchPool::Run() {
  TCFileSearch searcher;  // each thread's own buffer and prepared pattern
  searcher.SetCancelFlag(&FCancel);
  std::vector<std::pair<std::uint64_t, TFileToSearch>> claimed;
  std::unique_lock<std::mutex> lock(FMutex);
  for (;;) {
    if (FClaimed == FPublished) {
      ++FIdleThreads;
      FWork.wait(lock, [this] { return FStopping || FClaimed < FPublished; });
      --FIdleThreads;
    }
    if (FStopping) return;
    // A few files at once while many wait; the end of the last and the claim of the next share
    // one lock.
    const std::uint64_t waiting = FPublished - FClaimed;
    const std::uint64_t take = waiting >= 4 * ClaimGroup ? ClaimGroup : 1;
    for (std::uint64_t i = 0; i < take; ++i) {
      const std::uint64_t sequence = FClaimed++;
      claimed.emplace_back(sequence, std::move(JobAt(sequence).File));
    }
    lock.unlock();
    for (std::size_t i = 0; i < claimed.size(); ++i) {
      auto& [sequence, file] = claimed[i];
      // A cancelled find opens no further file; the job still ends, so no one waits for it.
      if (!Cancelled()) SearchJob(searcher, sequence, file);
      searcher.CloseMapping();
      file = {};  // the folder handle goes with its last file
      // Each file ends as soon as it is searched, not with its group: a later file of the group
      // may wait for room that only the delivery of this one makes.
      lock.lock();
      JobAt(sequence).Done = true;
      if (sequence == FDelivered && FDelivererWaits) FProgress.notify_one();
      if (i + 1 < claimed.size()) lock.unlock();
    }
    claimed.clear();
  }
}

void TSearchPool::SearchJob(TCFileSearch& searcher, std::uint64_t sequence,
                            const TFileToSearch& file) {
  std::vector<TCFFound> hits;
  std::size_t handedOver = 0;
  SearchFile(searcher, file, FRequest, [&](TCFFound&& hit) {
    hits.push_back(std::move(hit));
    // The file being delivered gives its first hits over one by one, so they are shown while
    // the rest of a large file is searched.
    const bool next = handedOver < ChunkHits && sequence == FNextToDeliver.load(std::memory_order_relaxed);
    if (hits.size() >= ChunkHits || next) {
      handedOver += hits.size();
      HandOver(sequence, hits);
    }
  });
  if (!hits.empty()) HandOver(sequence, hits);
}

void TSearchPool::HandOver(std::uint64_t sequence, std::vector<TCFFound>& hits) {
  std::unique_lock<std::mutex> lock(FMutex);
  TJob& job = JobAt(sequence);
  std::size_t bytes = 0;
  for (const TCFFound& hit : hits) bytes += HitBytes(hit);
  if (job.Hits.empty()) {
    job.Hits = std::move(hits);
  } else {
    job.Hits.insert(job.Hits.end(), std::make_move_iterator(hits.begin()),
                    std::make_move_iterator(hits.end()));
  }
  hits.clear();
  job.HitBytes += bytes;
  FPendingBytes += bytes;
  if (sequence == FDelivered && FDelivererWaits) FProgress.notify_one();
  // The file next to deliver waits only for its own hits to be taken; any other file for the
  // pending hits of all to drop below the bound.
  while (!FStopping && !Cancelled()) {
    const bool next = sequence == FDelivered;
    if (next ? job.Hits.empty() || FPendingBytes <= MaxPendingBytes : FPendingBytes <= MaxPendingBytes)
      return;
    ++FThreadsWaitingForRoom;
    FRoom.wait_for(lock, CancelPoll);
    --FThreadsWaitingForRoom;
  }
}

void TSearchPool::Deliver(std::uint64_t upTo, bool wait) {
  std::unique_lock<std::mutex> lock(FMutex);
  while (FDelivered < upTo && !Cancelled()) {
    TJob& job = JobAt(FDelivered);
    if (!job.Hits.empty()) {
      std::vector<TCFFound> hits = std::move(job.Hits);
      job.Hits.clear();
      FPendingBytes -= job.HitBytes;
      job.HitBytes = 0;
      const bool waiting = FThreadsWaitingForRoom > 0;
      lock.unlock();
      if (waiting) FRoom.notify_all();
      FPoster.AddAll(hits);  // may wait for the receiver
      lock.lock();
      continue;
    }
    if (job.Done) {
      ++FDelivered;
      FNextToDeliver.store(FDelivered, std::memory_order_relaxed);
      if (FThreadsWaitingForRoom > 0) FRoom.notify_all();  // the next file to deliver changed
      continue;
    }
    if (!wait) return;
    PublishLocked();  // the file waited for may not be given out yet
    lock.unlock();
    FPoster.FlushIfWaiting();
    lock.lock();
    if (FDelivered < upTo && !job.Done && job.Hits.empty()) {
      FDelivererWaits = true;
      FProgress.wait_for(lock, CancelPoll);
      FDelivererWaits = false;
    }
  }
}
