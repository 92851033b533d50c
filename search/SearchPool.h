#pragma once
// Searches files on a pool of threads while delivering their hits strictly in the order the
// files were handed in, and within a file in the order of its lines.
//
// The leading thread (the find's worker) orders the files first (a plan of pointers into the
// model), then delivers hits to the poster as chunks of files complete; the pool's threads take
// the chunks in order without a lock and search them, each with a searcher of its own, by the
// same rules as a search on one thread. Memory stays bounded: at most MaxChunksInFlight chunks
// are taken but not delivered, and a thread whose chunk is not the next to deliver waits once
// the pending hits of all exceed MaxPendingBytes. The chunk next to deliver hands its hits over
// in parts while it is still searched, so a waiting pool always moves on;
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
#include "HelperCrew.h"
#include "SysUtils.h"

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

// Opens a folder for openat by its full path; a path too long for one call is opened a level
// at a time. Not open (-1) when the folder cannot be opened.
TFileDescriptor OpenFolderForSearch(const std::string& path);

// The shown files of one find in the order their hits are delivered, cut into chunks of
// consecutive files of one folder: a thread takes a chunk, opens its folder once and searches
// its files in order. Files are held by name: the names (in the model, or in the listings of
// a scan) outlive the plan.
class TSearchPlan {
public:
  static constexpr std::size_t FilesPerChunk = 16;

  struct TChunk {
    std::size_t Folder = 0;  // index of its folder
    std::size_t First = 0;   // index of its first file
    std::size_t Count = 0;
  };

  // Starts the files of a folder, by its full path as the tree shows it.
  void AddFolder(std::string path);
  // Appends a file of the folder added last.
  void AddFile(const std::string& name);
  const std::vector<TChunk>& Chunks() const { return FChunks; }
  const std::string& FolderPath(std::size_t folder) const { return FFolders[folder]; }
  const std::string& FileName(std::size_t index) const { return *FFiles[index]; }

private:
  std::vector<std::string> FFolders;
  std::vector<const std::string*> FFiles;
  std::vector<TChunk> FChunks;
};

// Searches the files of one chunk of plan in order, in their folder opened once, and gives
// each line's first hit to onHit; a cancelled find opens no further file. A hit names its file
// as a tree node's full path would.
template <class OnHit>
void SearchChunkFiles(TCFileSearch& searcher, const TSearchPlan& plan, const TSearchPlan::TChunk& chunk,
                      const TSearchRequest& request, const std::atomic<bool>& cancel, OnHit&& onHit) {
  const std::string& folderPath = plan.FolderPath(chunk.Folder);
  const TFileDescriptor folder = OpenFolderForSearch(folderPath);
  if (!folder.IsOpen()) return;
  const std::string folderPrefix = IncludeTrailingPathDelimiter(folderPath);
  for (std::size_t i = chunk.First; i < chunk.First + chunk.Count; ++i) {
    if (cancel.load(std::memory_order_relaxed)) return;
    const std::string& name = plan.FileName(i);
    const auto pathOf = [&] { return folderPrefix + name; };
    SearchFileLines(searcher, folder.Get(), name, request, pathOf, onHit);
    searcher.CloseMapping();
  }
}

class TSearchPool {
public:
  // Chunks handed to a thread but not delivered, at most; with TSearchPlan::FilesPerChunk this
  // bounds the files in flight.
  static constexpr std::size_t MaxChunksInFlight = 1024;
  static constexpr std::size_t MaxFilesInFlight = MaxChunksInFlight * TSearchPlan::FilesPerChunk;
  static constexpr std::size_t MaxPendingBytes = std::size_t{32} << 20;
  static constexpr std::size_t ChunkHits = 256;  // hits a thread gathers before it hands them over

  // threads: the pool's size (at least 1). cancel is read by every thread. crew, when given
  // and not empty, searches on its threads (all of them) instead of threads of the pool's own.
  TSearchPool(const TSearchRequest& request, unsigned threads, const std::atomic<bool>& cancel,
              TFoundPoster& poster, THelperCrew* crew = nullptr);
  ~TSearchPool();
  TSearchPool(const TSearchPool&) = delete;
  TSearchPool& operator=(const TSearchPool&) = delete;

  // Searches the plan's files on the threads and delivers their hits to the poster on the
  // calling thread, in the plan's order; returns once all are delivered, or when cancelled (what
  // was not delivered then is dropped) once every thread has stopped.
  void Search(const TSearchPlan& plan);

private:
  struct TJob {
    // Found, not yet delivered: the parts as handed over, so a hand-over moves no hit.
    std::vector<std::vector<TCFFound>> Parts;
    std::size_t HitBytes = 0;
    bool Done = false;
  };

  void Run(const TSearchPlan& plan);
  // Waits until chunk sequence has a place in the ring; false when the pool stops meanwhile.
  bool WaitForPlace(std::uint64_t sequence);
  void SearchChunk(TCFileSearch& searcher, std::uint64_t sequence, const TSearchPlan& plan);
  // Moves hits into the job's pending hits (under the lock) and waits while the pending hits
  // are over the bound; first: the chunk's first hits.
  void HandOver(std::uint64_t sequence, std::vector<TCFFound>& hits, bool first);
  // Delivers chunks in order until all count are delivered or the find is cancelled.
  void Deliver(std::uint64_t count);
  // The deliverer polls rather than being woken for each chunk; a thread that has to wait for
  // it wakes it (under the lock).
  void WakeDelivererLocked();
  TJob& JobAt(std::uint64_t sequence) { return FJobs[sequence % MaxChunksInFlight]; }
  bool Cancelled() const { return FCancel.load(std::memory_order_relaxed); }
  void StopThreads();
  // Searches the plan on the calling thread, when no thread could be started.
  void SearchHere(const TSearchPlan& plan);

  const TSearchRequest& FRequest;
  const std::atomic<bool>& FCancel;
  TFoundPoster& FPoster;
  const unsigned FThreadCount;
  THelperCrew* const FCrew;
  bool FCrewSearches = false;  // the crew runs this pool's job

  std::atomic<std::uint64_t> FNextToClaim{0};
  std::atomic<std::uint64_t> FNextToDeliver{0};  // FDelivered, read by the threads without the lock
  std::mutex FMutex;  // guards everything below but the threads
  std::condition_variable FProgress;  // a thread waits for the deliverer
  std::condition_variable FRoom;      // chunks or pending hits were delivered
  std::vector<TJob> FJobs;            // a ring of MaxChunksInFlight
  std::uint64_t FDelivered = 0;       // chunks delivered; the next to deliver
  std::size_t FPendingBytes = 0;
  unsigned FThreadsWaitingForRoom = 0;
  bool FDelivererWaits = false;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};

// An approximation of what a hit holds in memory, for the bound of pending hits.
inline std::size_t HitBytes(const TCFFound& hit) { return sizeof hit + hit.FoundPath.capacity(); }
