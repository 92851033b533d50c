#include "FolderScanner.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ClassifyEntry.h"
#include "FolderPrefetch.h"
#include "SysUtils.h"

namespace {

// The file-exists test for a name built from an entry (a form beside a source): the exact name
// first, else an entry matching it ignoring ASCII case; regular files only.
class TFormLookup {
public:
  explicit TFormLookup(const std::vector<TListedEntry>& entries) : FEntries(entries) {}

  bool RegularFileExists(const std::string& name) {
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
  const std::vector<TListedEntry>& FEntries;
  std::unordered_map<std::string, std::vector<std::size_t>> FByLowerName;
};

// Makes and posts the nodes of the prefetched listings, depth first in the enumeration's
// order: a file's node as soon as it exists, a folder's after its whole subtree. Each real
// folder is entered once, by the first path that reaches it in this order; a second path to
// it makes no node.
class TFolderScan {
public:
  TFolderScan(TWorkerRun& run, TFolderPrefetch& prefetch) : FRun(run), FPrefetch(prefetch) {}

  void ScanRoot(TFileTreeNode* root, TFolderListing& listing) {
    if (!FPrefetch.WaitFor(listing) || !listing.Opened) return;
    FEntered.insert(listing.Id);
    Scan(root, listing);
  }

private:
  void Scan(TFileTreeNode* parent, const TFolderListing& folder) {
    if (!FPrefetch.WaitFor(folder)) return;
    TFormLookup forms(folder.Entries);
    for (std::size_t i = 0; i < folder.Entries.size(); ++i) {
      if (FRun.Cancelled()) break;
      const TListedEntry& entry = folder.Entries[i];
      if (folder.Children[i]) {
        AddFolder(parent, entry, *folder.Children[i]);
      } else if (entry.IsRegularFile() && (entry.Stated || !FPrefetch.FileModes())) {
        AddFile(parent, entry, forms);
      }
    }
  }

  void AddFolder(TFileTreeNode* parent, const TListedEntry& entry, const TFolderListing& path) {
    if (!FPrefetch.WaitFor(path)) return;
    if (path.Opened && !FEntered.insert(path.Id).second) return;
    TFileTreeNode* node = TFileTreeNode::AddNode(parent, entry.Name, fkFolder, false, imgFolderClosed);
    // An unreadable folder, or one on a pseudo file system, shows empty.
    if (path.Opened && !path.Reader->Pseudo) Scan(node, *path.Reader);
    FRun.Post(WM_ADDTREENODE, node);
  }

  void AddFile(TFileTreeNode* parent, const TListedEntry& entry, TFormLookup& forms) {
    const bool readOnly = FPrefetch.FileModes() && (entry.Mode & S_IWUSR) == 0;
    const TDirEntry dirEntry{entry.Name, false, readOnly};
    auto formExists = [&](const std::string& formName) { return forms.RegularFileExists(formName); };
    const std::optional<TEntryClass> cls = ClassifyEntry(dirEntry, formExists);
    if (!cls) return;
    TFileTreeNode* node =
        TFileTreeNode::AddNode(parent, entry.Name, cls->Kind, cls->ReadOnly, cls->ImageIndex);
    FRun.Post(WM_ADDTREENODE, node);
  }

  TWorkerRun& FRun;
  TFolderPrefetch& FPrefetch;
  std::unordered_set<TFolderId, TFolderIdHash> FEntered;
};

}  // namespace

void ScanFolder(TWorkerRun& run, TFileTreeNode* parent, const std::string& path,
                bool readOnlyBits) {
  TFolderPrefetch prefetch(path, run.WorkerCancel, readOnlyBits);
  TFolderScan(run, prefetch).ScanRoot(parent, prefetch.Root());
}

void LoadBranchThread(const TCLoadBranchCtx& ctx) {
  ScanFolder(*ctx.Run, ctx.Node, ctx.Path, ctx.ReadOnlyBits);
  ctx.Run->Post(WM_WORKERDONE);
}
