#pragma once
// Searches files on a pool of threads while delivering their hits strictly in the order the
// files were handed in, and within a file in the order of its lines.
//
// The leading thread (the find's worker) hands files in with Add and delivers hits to the
// poster as files complete; the pool's threads search them, each with a searcher of its own,
// by the same rules as a search on one thread. Memory stays bounded: at most MaxFilesInFlight
// files are handed in but not delivered, and a thread whose file is not the next to deliver
// waits once the pending hits of all files exceed MaxPendingBytes. The file next to deliver
// hands its hits over in chunks while it is still searched, so a waiting pool always moves on;
// a poster that cannot post (its receiver stopped reading) stalls all of it. Once the cancel
// flag is set no thread opens another file, and nothing more is delivered.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>

#include "FFound.h"
#include "FileDescriptor.h"
#include "FileSearch.h"
#include "FileTreeNode.h"
#include "FoundPoster.h"

// A folder whose files are searched, open for openat (AT_FDCWD: open them by full path).
class TSearchFolder {
public:
  TSearchFolder(int parent, const TFileTreeNode& node);
  TSearchFolder() = default;  // the files are opened by full path
  int Handle() const { return FFolder.IsOpen() ? FFolder.Get() : AT_FDCWD; }

private:
  TFileDescriptor FFolder;
};

// One file to search: a shown file node and the folder it is opened in.
struct TFileToSearch {
  std::shared_ptr<const TSearchFolder> Folder;
  const TFileTreeNode* Node = nullptr;
};

// What every file of one find is searched for.
struct TSearchRequest {
  std::string Pattern;
  int Flags = 0;
};

// Searches the file name in folder (an openat handle) with searcher and gives each line's first
// hit to onHit, in order; pathOf() names the file in the hits, built only once it has one. A
// file that cannot be read, or that shrinks while mapped, ends its hits there without an error.
template <class PathOf, class OnHit>
void SearchFileLines(TCFileSearch& searcher, int folder, const std::string& name,
                     const TSearchRequest& request, const PathOf& pathOf, OnHit&& onHit) {
  std::int64_t offset = searcher.StartSearchAt(folder, name, request.Pattern, request.Flags);
  if (offset == -1) return;
  const std::string path = pathOf();
  for (; offset != -1; offset = searcher.SearchNext()) {
    TCFFound found;
    searcher.CopyLine(found.FoundText, sizeof found.FoundText);
    if (!searcher.IsOpen()) return;  // the file shrank under the mapping
    found.FoundLine = searcher.LineNo();
    found.FoundPath = path;
    found.FoundOffset = offset;
    onHit(std::move(found));
    // Only the first hit of a line is reported: go on from the next line.
    searcher.SkipRestOfLine();
  }
}

// The same for a file of the walk.
template <class OnHit>
void SearchFile(TCFileSearch& searcher, const TFileToSearch& file, const TSearchRequest& request,
                OnHit&& onHit) {
  const TFileTreeNode& node = *file.Node;
  const int folder = file.Folder->Handle();
  SearchFileLines(searcher, folder, folder == AT_FDCWD ? node.GetFullPath() : node.Name, request,
                  [&node] { return node.GetFullPath(); }, onHit);
}

class TSearchPool {
public:
  static constexpr std::size_t MaxFilesInFlight = 512;
  static constexpr std::size_t MaxPendingBytes = std::size_t{32} << 20;
  static constexpr std::size_t ChunkHits = 256;  // hits a thread gathers before it hands them over
  // Files handed in are given to the threads in groups: waking a thread per small file would
  // cost more than searching it.
  static constexpr std::uint64_t PublishGroup = 16;
  static constexpr std::uint64_t ClaimGroup = 4;  // files a thread takes at once while many wait

  // threads: the pool's size (at least 1). cancel is read by every thread.
  TSearchPool(const TSearchRequest& request, unsigned threads, const std::atomic<bool>& cancel,
              TFoundPoster& poster);
  // Stops and joins the threads; hits not delivered by then are dropped.
  ~TSearchPool();
  TSearchPool(const TSearchPool&) = delete;
  TSearchPool& operator=(const TSearchPool&) = delete;

  // Hands in the next file; delivers the hits of files done meanwhile, and waits (delivering)
  // while MaxFilesInFlight files are in flight.
  void Add(TFileToSearch file);
  // Delivers the hits of every file handed in (or until cancelled).
  void Finish();

private:
  struct TJob {
    TFileToSearch File;
    std::vector<TCFFound> Hits;  // found, not yet delivered
    std::size_t HitBytes = 0;
    bool Done = false;
  };

  void Run();
  // Makes the files handed in so far available to the threads (under the lock).
  void PublishLocked();
  void SearchJob(TCFileSearch& searcher, std::uint64_t sequence, const TFileToSearch& file);
  // Moves hits into the job's pending hits (under the lock) and waits while the pending hits
  // are over the bound.
  void HandOver(std::uint64_t sequence, std::vector<TCFFound>& hits);
  // Delivers files in order until FDelivered reaches upTo; without waiting when wait is false.
  void Deliver(std::uint64_t upTo, bool wait);
  TJob& JobAt(std::uint64_t sequence) { return FJobs[sequence % MaxFilesInFlight]; }
  bool Cancelled() const { return FCancel.load(std::memory_order_relaxed); }

  const TSearchRequest& FRequest;
  const std::atomic<bool>& FCancel;
  TFoundPoster& FPoster;

  std::mutex FMutex;  // guards everything below but the threads
  std::condition_variable FWork;      // a file was handed in, or the pool stops
  std::condition_variable FProgress;  // the next file to deliver has hits or is done
  std::condition_variable FRoom;      // pending hits were delivered, or the next file changed
  std::vector<TJob> FJobs;            // a ring of MaxFilesInFlight
  std::uint64_t FAdded = 0;      // files handed in
  std::uint64_t FPublished = 0;  // files the threads may take
  std::uint64_t FClaimed = 0;    // files taken by a thread
  std::uint64_t FDelivered = 0;  // files delivered; the next to deliver
  std::atomic<std::uint64_t> FNextToDeliver{0};  // FDelivered, read by the threads without the lock
  std::size_t FPendingBytes = 0;
  unsigned FIdleThreads = 0;
  unsigned FThreadsWaitingForRoom = 0;
  bool FDelivererWaits = false;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};

// An approximation of what a hit holds in memory, for the bound of pending hits.
inline std::size_t HitBytes(const TCFFound& hit) { return sizeof hit + hit.FoundPath.capacity(); }
