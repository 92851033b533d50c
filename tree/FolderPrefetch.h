#pragma once
// Reads a folder tree ahead of the scan: a few threads enumerate folders and stat what needs
// it (the read-only bit of files of a known kind, the target of a link) in parallel, so that
// the scan, which makes and posts the nodes in order on the worker, rarely waits for the file
// system. The threads only read the file system; they never touch the tree model.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "ClassifyEntry.h"
#include "HelperCrew.h"

// A real folder: the same device and inode is the same folder, by whatever path it is reached.
struct TFolderId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFolderId& other) const {
    return Device == other.Device && Inode == other.Inode;
  }
};

struct TFolderIdHash {
  std::size_t operator()(const TFolderId& id) const {
    return std::hash<unsigned long long>()(static_cast<unsigned long long>(id.Inode) * 31 +
                                           static_cast<unsigned long long>(id.Device));
  }
};

// One entry as the enumeration gave it, with what a stat found where one was needed.
struct TListedEntry {
  std::string Name;
  unsigned char Type = 0;  // DT_* from the enumeration
  bool Stated = false;     // a stat was made and succeeded
  mode_t Mode = 0;         // its mode (links followed)
  // For a regular file (or a link to one) of a known kind: its node's kind, image and
  // read-only bit, classified by the prefetch thread that read the folder.
  std::optional<TEntryClass> FileClass;

  bool IsFolder() const;
  bool IsRegularFile() const;
};

// One path to a folder. Filled by a prefetch thread; read by the scan once Ready. A real
// folder's entries are read once, by the first listing that opens it (its Reader); every other
// path to it only learns its Id. Which path the scan shows is the scan's choice, in its order.
struct TFolderListing {
  bool Opened = false;  // false: unreadable or vanished
  TFolderId Id;         // when Opened
  // The listing that holds this folder's entries (itself when it read them), when Opened.
  TFolderListing* Reader = nullptr;
  bool Pseudo = false;  // on a pseudo file system the scan did not start on: not read
  std::vector<TListedEntry> Entries;
  // For each entry that is a folder, its listing (null for the others).
  std::vector<std::unique_ptr<TFolderListing>> Children;
  std::size_t NodeCount = 0;  // entries that become nodes: folders and classified files
  std::string Path;
  bool Ready = false;  // guarded by the prefetch's mutex
};

class TFolderPrefetch {
public:
  // Starts reading path; stops early once *cancel is set. Without fileModes the files of a
  // known kind are not stated (their read-only bit stays unknown): a find needs no more than
  // the enumeration says of them.
  // crew, when given and not empty, reads on its threads (from now until StopReading or the
  // end) instead of threads of the prefetch's own.
  TFolderPrefetch(const std::string& path, const std::atomic<bool>& cancel, bool fileModes = true,
                  THelperCrew* crew = nullptr);
  // Waits until no thread reads any more.
  ~TFolderPrefetch();
  // Ends the reading threads without waiting for them (a folder being read is finished); the
  // listings read stay. For a caller that has what it needs, so the threads end meanwhile.
  void StopReading();
  TFolderPrefetch(const TFolderPrefetch&) = delete;
  TFolderPrefetch& operator=(const TFolderPrefetch&) = delete;

  TFolderListing& Root() { return *FRoot; }
  // Waits until listing has been read (or the prefetch was cancelled): true when it was read.
  // On a single CPU no thread reads ahead (it would only take turns with the scan): the
  // listing is read here.
  bool WaitFor(TFolderListing& listing);

private:
  void Run();
  void Read(TFolderListing& listing);
  // Records listing as the path to id; false when another listing holds that folder already.
  bool Claim(TFolderListing& listing, const TFolderId& id);
  bool IsPseudo(dev_t device) const;

  const std::atomic<bool>& FCancel;
  const bool FFileModes;
  std::unique_ptr<TFolderListing> FRoot;
  std::mutex FMutex;  // guards FQueue, FBusy, FIdle, FScanWaits, FStopping and every listing's Ready
  std::condition_variable FWork;
  std::condition_variable FDone;
  std::vector<TFolderListing*> FQueue;  // a stack: deepest first, as the scan goes
  // The first listing of each real folder, in shards by the folder's hash, each with its own
  // lock: every folder read claims its id, and one lock for all made the readers take turns.
  struct TReaderShard {
    std::mutex Mutex;
    std::unordered_map<TFolderId, TFolderListing*, TFolderIdHash> Readers;
  };
  static constexpr std::size_t ReaderShards = 64;
  TReaderShard FReaderShards[ReaderShards];
  const std::vector<dev_t> FPseudoDevices;
  dev_t FRootDevice = 0;  // set by the root's read, before any other folder is read
  int FBusy = 0;
  int FIdle = 0;            // threads waiting for a folder to read
  bool FScanWaits = false;  // the scan waits for a listing
  bool FStopping = false;
  std::vector<std::thread> FThreads;
  THelperCrew* FCrew = nullptr;  // reads on the crew's threads, when set
};

// Test seam: how folders are opened (openat's arguments; the path is a full path); null
// restores openat.
using TFolderOpenFunction = int (*)(int parentFd, const char* name, int flags);
void SetFolderOpenFunctionForTesting(TFolderOpenFunction function);
