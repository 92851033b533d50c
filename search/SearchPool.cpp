#include "SearchPool.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

#include "HelperThreads.h"

namespace {

using namespace std::chrono_literals;

// How often a waiting thread looks at the cancel flag, which is set without a notification.
constexpr auto CancelPoll = 5ms;
// How often the deliverer looks for chunks done: waking it for every chunk would cost more than
// searching one, and the threads wake it when they have to wait for it.
constexpr auto DeliveryPoll = 1ms;

constexpr int FolderOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

}  // namespace

TSearchFolder::TSearchFolder(int parent, const TFileTreeNode& node)
    : FFolder(::openat(parent, (parent == AT_FDCWD ? node.GetFullPath() : node.Name).c_str(),
                       FolderOpenFlags)) {}

TFileDescriptor OpenFolderForSearch(const std::string& path) {
  TFileDescriptor handle(::openat(AT_FDCWD, path.c_str(), FolderOpenFlags));
  if (handle.IsOpen() || errno != ENAMETOOLONG) return handle;
  // A level at a time: each step names one component.
  handle = TFileDescriptor(::openat(AT_FDCWD, path[0] == '/' ? "/" : ".", FolderOpenFlags));
  for (std::size_t start = 0; handle.IsOpen() && start < path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      const std::string component = path.substr(start, end - start);
      handle = TFileDescriptor(::openat(handle.Get(), component.c_str(), FolderOpenFlags));
    }
    start = end + 1;
  }
  return handle;
}

void TSearchPlan::AddFolder(std::string path) { FFolders.push_back(std::move(path)); }

void TSearchPlan::AddFile(const std::string& name) {
  const std::size_t folder = FFolders.size() - 1;
  if (FChunks.empty() || FChunks.back().Folder != folder || FChunks.back().Count == FilesPerChunk)
    FChunks.push_back(TChunk{folder, FFiles.size(), 0});
  FFiles.push_back(&name);
  ++FChunks.back().Count;
}

TSearchPool::TSearchPool(const TSearchRequest& request, unsigned threads,
                         const std::atomic<bool>& cancel, TFoundPoster& poster, THelperCrew* crew)
    : FRequest(request),
      FCancel(cancel),
      FPoster(poster),
      FThreadCount(crew && crew->Size() > 0 ? crew->Size() : std::max(threads, 1u)),
      FCrew(crew && crew->Size() > 0 ? crew : nullptr),
      FJobs(MaxChunksInFlight) {}

TSearchPool::~TSearchPool() { StopThreads(); }

void TSearchPool::StopThreads() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStopping = true;
  }
  FRoom.notify_all();
  if (FCrewSearches) FCrew->Wait();
  FCrewSearches = false;
  for (std::thread& thread : FThreads) thread.join();
  FThreads.clear();
}

void TSearchPool::Search(const TSearchPlan& plan) {
  const std::uint64_t count = plan.Chunks().size();
  if (count == 0) return;
  if (FThreadCount == 1) {  // one thread: the calling one
    SearchHere(plan);
    return;
  }
  if (FCrew && FCrew->Start([this, &plan] { Run(plan); }) > 0) {
    FCrewSearches = true;
    Deliver(count);
    StopThreads();
    return;
  }
  FThreads.reserve(FThreadCount);
  try {
    for (unsigned i = 0; i < FThreadCount && i < count; ++i)
      FThreads.emplace_back([this, &plan] { Run(plan); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for search all the same.
  }
  if (FThreads.empty()) {  // no thread could be started: search here
    SearchHere(plan);
    return;
  }
  Deliver(count);
  StopThreads();
}

void TSearchPool::SearchHere(const TSearchPlan& plan) {
  TCFileSearch searcher;
  searcher.SetCancelFlag(&FCancel);
  for (const TSearchPlan::TChunk& chunk : plan.Chunks())
    SearchChunkFiles(searcher, plan, chunk, FRequest, FCancel,
                     [this](TCFFound&& hit) { FPoster.Add(std::move(hit)); });
}

void TSearchPool::Run(const TSearchPlan& plan) {
  UseOwnDescriptorTable();  // opens only its own files and folders
  TCFileSearch searcher;  // each thread's own buffer and prepared pattern
  searcher.SetCancelFlag(&FCancel);
  const std::uint64_t count = plan.Chunks().size();
  for (;;) {
    const std::uint64_t sequence = FNextToClaim.fetch_add(1, std::memory_order_relaxed);
    // A cancelled find opens no further file.
    if (sequence >= count || Cancelled() || !WaitForPlace(sequence)) return;
    SearchChunk(searcher, sequence, plan);
    std::lock_guard<std::mutex> lock(FMutex);
    JobAt(sequence).Done = true;
    if (sequence + 1 == count) WakeDelivererLocked();  // the last one: no need to wait a poll
  }
}

bool TSearchPool::WaitForPlace(std::uint64_t sequence) {
  if (sequence < FNextToDeliver.load(std::memory_order_acquire) + MaxChunksInFlight) return true;
  std::unique_lock<std::mutex> lock(FMutex);
  while (sequence >= FDelivered + MaxChunksInFlight) {
    if (FStopping || Cancelled()) return false;
    WakeDelivererLocked();
    ++FThreadsWaitingForRoom;
    FRoom.wait_for(lock, CancelPoll);
    --FThreadsWaitingForRoom;
  }
  return true;
}

void TSearchPool::WakeDelivererLocked() {
  if (FDelivererWaits) FProgress.notify_one();
}

void TSearchPool::SearchChunk(TCFileSearch& searcher, std::uint64_t sequence,
                              const TSearchPlan& plan) {
  std::vector<TCFFound> hits;
  std::size_t handedOver = 0;
  SearchChunkFiles(searcher, plan, plan.Chunks()[sequence], FRequest, FCancel, [&](TCFFound&& hit) {
    hits.push_back(std::move(hit));
    // The chunk being delivered gives its first hits over one by one, so they are shown while
    // the rest of a large file is searched.
    const bool next = handedOver < ChunkHits && sequence == FNextToDeliver.load(std::memory_order_relaxed);
    if (hits.size() >= ChunkHits || next) {
      const bool first = handedOver == 0;
      handedOver += hits.size();
      HandOver(sequence, hits, first);
    }
  });
  if (!hits.empty()) HandOver(sequence, hits, handedOver == 0);
}

void TSearchPool::HandOver(std::uint64_t sequence, std::vector<TCFFound>& hits, bool first) {
  std::unique_lock<std::mutex> lock(FMutex);
  TJob& job = JobAt(sequence);
  std::size_t bytes = 0;
  for (const TCFFound& hit : hits) bytes += HitBytes(hit);
  // The first hits of the chunk next to deliver are shown at once, not at the next poll.
  if (first && sequence == FDelivered) WakeDelivererLocked();
  job.Parts.push_back(std::move(hits));
  hits.clear();
  job.HitBytes += bytes;
  FPendingBytes += bytes;
  // The chunk next to deliver waits only for its own hits to be taken; any other chunk for the
  // pending hits of all to drop below the bound.
  while (!FStopping && !Cancelled()) {
    const bool next = sequence == FDelivered;
    if (next ? job.Parts.empty() || FPendingBytes <= MaxPendingBytes : FPendingBytes <= MaxPendingBytes)
      return;
    WakeDelivererLocked();
    ++FThreadsWaitingForRoom;
    FRoom.wait_for(lock, CancelPoll);
    --FThreadsWaitingForRoom;
  }
}

void TSearchPool::Deliver(std::uint64_t count) {
  std::unique_lock<std::mutex> lock(FMutex);
  while (FDelivered < count && !Cancelled()) {
    TJob& job = JobAt(FDelivered);
    if (!job.Parts.empty()) {
      std::vector<std::vector<TCFFound>> parts = std::move(job.Parts);
      job.Parts.clear();
      FPendingBytes -= job.HitBytes;
      job.HitBytes = 0;
      const bool waiting = FThreadsWaitingForRoom > 0;
      lock.unlock();
      if (waiting) FRoom.notify_all();
      for (std::vector<TCFFound>& part : parts) FPoster.AddAll(part);  // may wait for the receiver
      lock.lock();
      continue;
    }
    if (job.Done) {
      job.Done = false;  // the place is free for chunk FDelivered + MaxChunksInFlight
      ++FDelivered;
      FNextToDeliver.store(FDelivered, std::memory_order_release);
      if (FThreadsWaitingForRoom > 0) FRoom.notify_all();
      continue;
    }
    lock.unlock();
    FPoster.FlushIfWaiting();
    lock.lock();
    if (FDelivered < count && !job.Done && job.Parts.empty()) {
      FDelivererWaits = true;
      FProgress.wait_for(lock, DeliveryPoll);
      FDelivererWaits = false;
    }
  }
}
