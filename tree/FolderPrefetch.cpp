#include "FolderPrefetch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "ClassifyEntry.h"
#include "HelperThreads.h"
#include "PseudoFileSystems.h"
#include "SysUtils.h"

namespace {

// The record getdents64 fills (glibc 2.36 declares no type for it).
struct TLinuxDirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

int OpenAt(int parentFd, const char* name, int flags) { return openat(parentFd, name, flags); }
TFolderOpenFunction FolderOpen = OpenAt;

// Links and entries of unknown type may be folders; regular files need their mode only when
// their name is of a known kind and their read-only bit is asked for. FIFOs, sockets and
// devices are never looked at (opening a FIFO would block), nor files of no known kind.
bool NeedsStat(const TListedEntry& entry, bool fileModes) {
  if (entry.Type == DT_LNK || entry.Type == DT_UNKNOWN) return true;
  return fileModes && entry.Type == DT_REG && FileKindOfExtension(entry.Name).has_value();
}

// Reads the entries straight from the open descriptor (getdents64), which spares the dup,
// fcntl and close that a DIR stream would cost for each of thousands of folders.
void ReadEntries(int fd, std::vector<TListedEntry>& entries) {
  alignas(8) char buffer[32768];
  for (;;) {
    const long bytes = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (bytes <= 0) return;
    // A record takes at least 24 bytes: room for all of them at once, not a copy per doubling.
    entries.reserve(entries.size() + static_cast<std::size_t>(bytes) / 24);
    for (long offset = 0; offset < bytes;) {
      const auto* entry = reinterpret_cast<const TLinuxDirent64*>(buffer + offset);
      offset += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      entries.push_back(TListedEntry{name, entry->d_type, false, 0, std::nullopt});
    }
  }
}

// The file-exists test for a name built from an entry (a form beside a source): the exact name
// first, else an entry matching it ignoring ASCII case; regular files only.
class TFormLookup {
public:
  explicit TFormLookup(const std::vector<TListedEntry>& entries) : FEntries(entries) {}

  bool RegularFileExists(const std::string& name) {
    // A small folder is looked through: cheaper than making an index of it.
    if (FEntries.size() <= SmallFolder) return ExistsInSmallFolder(name);
    if (FByLowerName.empty()) {
      for (std::size_t i = 0; i < FEntries.size(); ++i)
        FByLowerName[LowerCase(FEntries[i].Name)].push_back(i);
    }
    auto it = FByLowerName.find(LowerCase(name));
    if (it == FByLowerName.end()) return false;
    for (std::size_t index : it->second)
      if (FEntries[index].Name == name) return FEntries[index].IsRegularFile();
    for (std::size_t index : it->second)
      if (FEntries[index].IsRegularFile()) return true;
    return false;
  }

private:
  static constexpr std::size_t SmallFolder = 64;

  // The same answer as the index gives: the exact name decides, else any case variant.
  bool ExistsInSmallFolder(const std::string& name) const {
    bool variantIsRegular = false;
    for (const TListedEntry& entry : FEntries) {
      if (entry.Name.size() != name.size() || !SameText(entry.Name, name)) continue;
      if (entry.Name == name) return entry.IsRegularFile();
      variantIsRegular = variantIsRegular || entry.IsRegularFile();
    }
    return variantIsRegular;
  }

  const std::vector<TListedEntry>& FEntries;
  std::unordered_map<std::string, std::vector<std::size_t>> FByLowerName;
};

// Classifies the regular files of a listing (whose entries are all stated as needed), so the
// scan only makes nodes. Without file modes a file listed as regular needs no stat.
std::size_t ClassifyFiles(std::vector<TListedEntry>& entries, bool fileModes) {
  TFormLookup forms(entries);
  auto formExists = [&](const std::string& formName) { return forms.RegularFileExists(formName); };
  std::size_t files = 0;
  for (TListedEntry& entry : entries) {
    if (!entry.IsRegularFile() || (fileModes && !entry.Stated)) continue;
    const bool readOnly = fileModes && (entry.Mode & S_IWUSR) == 0;
    entry.FileClass = ClassifyEntry(TDirEntry{entry.Name, false, readOnly}, formExists);
    if (entry.FileClass) ++files;
  }
  return files;
}

}  // namespace

bool TListedEntry::IsFolder() const {
  if (Type == DT_DIR) return true;
  return Stated && S_ISDIR(Mode) && (Type == DT_LNK || Type == DT_UNKNOWN);
}

bool TListedEntry::IsRegularFile() const {
  if (Type == DT_REG) return true;
  return Stated && S_ISREG(Mode) && (Type == DT_LNK || Type == DT_UNKNOWN);
}

void SetFolderOpenFunctionForTesting(TFolderOpenFunction function) {
  FolderOpen = function ? function : OpenAt;
}

TFolderPrefetch::TFolderPrefetch(const std::string& path, const std::atomic<bool>& cancel,
                                 bool fileModes, THelperCrew* crew)
    : FCancel(cancel),
      FFileModes(fileModes),
      FRoot(std::make_unique<TFolderListing>()),
      FPseudoDevices(MountedPseudoFileSystemDevices()) {
  FRoot->Path = path;
  FQueue.push_back(FRoot.get());
  if (UsableCpuCount() <= 1) return;
  if (crew && crew->Size() > 0 && crew->Start([this] { Run(); }) > 0) {
    FCrew = crew;
    return;
  }
  const unsigned threads = HelperThreadCount();
  for (unsigned i = 0; i < threads; ++i) FThreads.emplace_back([this] { Run(); });
}

TFolderPrefetch::~TFolderPrefetch() {
  StopReading();
  if (FCrew) FCrew->Wait();
  for (std::thread& thread : FThreads) thread.join();
}

void TFolderPrefetch::StopReading() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStopping = true;
  }
  FWork.notify_all();
}

bool TFolderPrefetch::WaitFor(TFolderListing& listing) {
  if (FThreads.empty() && !FCrew) {
    if (!listing.Ready && !FCancel.load()) {
      Read(listing);
      listing.Ready = true;
    }
    return listing.Ready;
  }
  std::unique_lock<std::mutex> lock(FMutex);
  while (!listing.Ready && !FStopping && !FCancel.load()) {
    // Woken only while it waits; cancel is set without a notification, so it looks again soon.
    FScanWaits = true;
    FDone.wait_for(lock, std::chrono::milliseconds(5));
    FScanWaits = false;
  }
  return listing.Ready;
}

void TFolderPrefetch::Run() {
  UseOwnDescriptorTable();  // opens only its own files and folders
  for (;;) {
    TFolderListing* listing = nullptr;
    {
      std::unique_lock<std::mutex> lock(FMutex);
      ++FIdle;
      FWork.wait(lock, [this] { return FStopping || !FQueue.empty(); });
      --FIdle;
      if (FStopping) return;
      listing = FQueue.back();
      FQueue.pop_back();
      ++FBusy;
    }
    if (!FCancel.load()) Read(*listing);
    std::vector<TFolderListing*> children;
    for (auto& child : listing->Children)
      if (child) children.push_back(child.get());
    bool wakeScan = false;
    int wakeReaders = 0;
    {
      std::lock_guard<std::mutex> lock(FMutex);
      listing->Ready = true;
      --FBusy;
      // Pushed in reverse, so the first sub-folder is read first: the scan goes in order.
      if (!FCancel.load()) FQueue.insert(FQueue.end(), children.rbegin(), children.rend());
      wakeScan = FScanWaits;
      // This thread goes on with one of the children itself.
      wakeReaders = std::min(FIdle, static_cast<int>(children.size()) - 1);
    }
    if (wakeScan) FDone.notify_all();
    for (int i = 0; i < wakeReaders; ++i) FWork.notify_one();
  }
}

void TFolderPrefetch::Read(TFolderListing& listing) {
  const int fd = FolderOpen(AT_FDCWD, listing.Path.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat folderStat {};
  if (fstat(fd, &folderStat) != 0) {
    close(fd);
    return;
  }
  // A second path to a folder (a link, a bind mount, a link back into an ancestor) reads
  // nothing: the folder is read once per scan, so links never loop nor multiply a tree.
  const TFolderId id{folderStat.st_dev, folderStat.st_ino};
  if (&listing == FRoot.get()) FRootDevice = id.Device;
  listing.Id = id;
  listing.Opened = true;
  if (Claim(listing, id)) listing.Pseudo = IsPseudo(id.Device);
  if (listing.Reader != &listing || listing.Pseudo) {
    close(fd);
    return;
  }
  ReadEntries(fd, listing.Entries);
  listing.Children.resize(listing.Entries.size());
  for (std::size_t i = 0; i < listing.Entries.size(); ++i) {
    TListedEntry& entry = listing.Entries[i];
    if (NeedsStat(entry, FFileModes)) {
      struct stat st {};
      entry.Stated = fstatat(fd, entry.Name.c_str(), &st, 0) == 0;
      entry.Mode = st.st_mode;
    }
    if (!entry.IsFolder()) continue;
    auto child = std::make_unique<TFolderListing>();
    child->Path = IncludeTrailingPathDelimiter(listing.Path) + entry.Name;
    listing.Children[i] = std::move(child);
    ++listing.NodeCount;
  }
  close(fd);
  listing.NodeCount += ClassifyFiles(listing.Entries, FFileModes);
}

bool TFolderPrefetch::Claim(TFolderListing& listing, const TFolderId& id) {
  TReaderShard& shard = FReaderShards[TFolderIdHash()(id) % ReaderShards];
  std::lock_guard<std::mutex> lock(shard.Mutex);
  auto [it, first] = shard.Readers.emplace(id, &listing);
  listing.Reader = it->second;
  return first;
}

bool TFolderPrefetch::IsPseudo(dev_t device) const {
  // A scan that starts on a pseudo file system reads that one.
  if (device == FRootDevice) return false;
  return std::find(FPseudoDevices.begin(), FPseudoDevices.end(), device) != FPseudoDevices.end();
}
