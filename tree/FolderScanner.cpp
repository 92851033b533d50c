#include "FolderScanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <unordered_map>
#include <vector>

#include "ClassifyEntry.h"
#include "SysUtils.h"

namespace {

struct TFolderId {
  dev_t Device;
  ino_t Inode;
  bool operator==(const TFolderId& other) const {
    return Device == other.Device && Inode == other.Inode;
  }
};

// The record getdents64 fills (glibc 2.36 declares no type for it).
struct TLinuxDirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

// How folders are opened; tests replace it to make a folder unreadable even for root.
TFolderOpenFunction FolderOpen = [](int parentFd, const char* name, int flags) {
  return openat(parentFd, name, flags);
};

// One entry as the enumeration gave it; the type is resolved (links followed) on demand.
struct TRawEntry {
  std::string Name;
  unsigned char Type;  // DT_* from readdir, or DT_UNKNOWN
};

enum class TResolved { Other, Folder, File };

// An open folder with its entries, read in one go so the enumeration is closed before the
// scan descends.
class TOpenFolder {
public:
  TOpenFolder(int parentFd, const std::string& name) {
    FFd = FolderOpen(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0) return;
    struct stat st {};
    if (fstat(FFd, &st) != 0) {
      Close();
      return;
    }
    FId = TFolderId{st.st_dev, st.st_ino};
    ReadEntries();
  }
  ~TOpenFolder() { Close(); }
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;

  bool IsOpen() const { return FFd >= 0; }
  int Fd() const { return FFd; }
  const TFolderId& Id() const { return FId; }
  const std::vector<TRawEntry>& Entries() const { return FEntries; }

  // Folder or regular file (a symbolic link counts as what it points to), or other.
  TResolved Resolve(const TRawEntry& entry, struct stat* st) const {
    if (entry.Type == DT_DIR) return TResolved::Folder;
    if (entry.Type != DT_REG && entry.Type != DT_LNK && entry.Type != DT_UNKNOWN)
      return TResolved::Other;
    if (fstatat(FFd, entry.Name.c_str(), st, 0) != 0) return TResolved::Other;
    if (S_ISDIR(st->st_mode)) return TResolved::Folder;
    return S_ISREG(st->st_mode) ? TResolved::File : TResolved::Other;
  }

  // The file-exists test for a name built from an entry (a form beside a source): the exact
  // name first, else an entry matching it ignoring ASCII case; regular files only.
  bool RegularFileExists(const std::string& name) {
    if (FByLowerName.empty()) IndexNames();
    auto it = FByLowerName.find(LowerCase(name));
    if (it == FByLowerName.end()) return false;
    for (std::size_t index : it->second)
      if (FEntries[index].Name == name) return IsRegular(FEntries[index]);
    for (std::size_t index : it->second)
      if (IsRegular(FEntries[index])) return true;
    return false;
  }

private:
  // Reads the entries straight from the open descriptor (getdents64), which spares the
  // dup, fcntl and close that a DIR stream would cost for each of thousands of folders.
  void ReadEntries() {
    alignas(8) char buffer[32768];
    for (;;) {
      const long bytes = syscall(SYS_getdents64, FFd, buffer, sizeof buffer);
      if (bytes <= 0) return;
      for (long offset = 0; offset < bytes;) {
        const auto* entry = reinterpret_cast<const TLinuxDirent64*>(buffer + offset);
        offset += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        FEntries.push_back(TRawEntry{name, entry->d_type});
      }
    }
  }

  void IndexNames() {
    for (std::size_t i = 0; i < FEntries.size(); ++i)
      FByLowerName[LowerCase(FEntries[i].Name)].push_back(i);
  }

  bool IsRegular(const TRawEntry& entry) const {
    if (entry.Type == DT_REG) return true;
    struct stat st {};
    return Resolve(entry, &st) == TResolved::File;
  }

  void Close() {
    if (FFd >= 0) close(FFd);
    FFd = -1;
  }

  int FFd = -1;
  TFolderId FId{};
  std::vector<TRawEntry> FEntries;
  std::unordered_map<std::string, std::vector<std::size_t>> FByLowerName;
};

class TFolderScan {
public:
  explicit TFolderScan(TWorkerRun& run) : FRun(run) {}

  void Scan(TFileTreeNode* parent, int parentFd, const std::string& name) {
    TOpenFolder folder(parentFd, name);
    if (!folder.IsOpen()) return;
    // A link (or mount) back into one of the folders being scanned would never end.
    for (const TFolderId& ancestor : FAncestors)
      if (ancestor == folder.Id()) return;
    FAncestors.push_back(folder.Id());
    for (const TRawEntry& entry : folder.Entries()) {
      if (FRun.Cancelled()) break;
      ScanEntry(parent, folder, entry);
    }
    FAncestors.pop_back();
  }

private:
  void ScanEntry(TFileTreeNode* parent, TOpenFolder& folder, const TRawEntry& entry) {
    const bool knownName = FileKindOfExtension(entry.Name).has_value();
    // A regular file of no known kind needs no closer look; FIFOs, sockets and devices never
    // become nodes (opening a FIFO would block).
    if (entry.Type == DT_REG && !knownName) return;
    if (entry.Type != DT_DIR && entry.Type != DT_REG && entry.Type != DT_LNK &&
        entry.Type != DT_UNKNOWN)
      return;
    struct stat st {};
    const TResolved resolved = folder.Resolve(entry, &st);
    if (resolved == TResolved::Other || (resolved == TResolved::File && !knownName)) return;

    const TDirEntry dirEntry{entry.Name, resolved == TResolved::Folder,
                             resolved == TResolved::File && (st.st_mode & S_IWUSR) == 0};
    auto formExists = [&](const std::string& formName) {
      return folder.RegularFileExists(formName);
    };
    const std::optional<TEntryClass> cls = ClassifyEntry(dirEntry, formExists);
    if (!cls) return;
    TFileTreeNode* node =
        TFileTreeNode::AddNode(parent, entry.Name, cls->Kind, cls->ReadOnly, cls->ImageIndex);
    if (cls->Kind == fkFolder) Scan(node, folder.Fd(), entry.Name);
    FRun.Post(WM_ADDTREENODE, node);
  }

  TWorkerRun& FRun;
  std::vector<TFolderId> FAncestors;
};

}  // namespace

void SetFolderOpenFunctionForTesting(TFolderOpenFunction function) {
  FolderOpen = function ? function : [](int parentFd, const char* name, int flags) {
    return openat(parentFd, name, flags);
  };
}

void ScanFolder(TWorkerRun& run, TFileTreeNode* parent, const std::string& path) {
  TFolderScan(run).Scan(parent, AT_FDCWD, path);
}

void LoadBranchThread(const TCLoadBranchCtx& ctx) {
  ScanFolder(*ctx.Run, ctx.Node, ctx.Path);
  ctx.Run->Post(WM_WORKERDONE);
}
