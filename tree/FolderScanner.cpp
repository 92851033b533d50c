#include "FolderScanner.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <unordered_set>
#include <vector>

#include "ClassifyEntry.h"
#include "FolderPrefetch.h"
#include "SysUtils.h"

namespace {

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
  void Scan(TFileTreeNode* parent, TFolderListing& folder) {
    if (!FPrefetch.WaitFor(folder)) return;
    parent->ReserveChildren(folder.NodeCount);
    for (std::size_t i = 0; i < folder.Entries.size(); ++i) {
      if (FRun.Cancelled()) break;
      const TListedEntry& entry = folder.Entries[i];
      if (folder.Children[i]) {
        AddFolder(parent, entry, *folder.Children[i]);
      } else if (const std::optional<TEntryClass>& cls = entry.FileClass) {
        FRun.Post(WM_ADDTREENODE,
                  TFileTreeNode::AddNode(parent, entry.Name, cls->Kind, cls->ReadOnly, cls->ImageIndex));
      }
    }
  }

  void AddFolder(TFileTreeNode* parent, const TListedEntry& entry, TFolderListing& path) {
    if (!FPrefetch.WaitFor(path)) return;
    if (path.Opened && !FEntered.insert(path.Id).second) return;
    TFileTreeNode* node = TFileTreeNode::AddNode(parent, entry.Name, fkFolder, false, imgFolderClosed);
    // An unreadable folder, or one on a pseudo file system, shows empty. Another path's listing
    // may hold the entries, and may still be read.
    if (path.Opened && FPrefetch.WaitFor(*path.Reader) && !path.Reader->Pseudo) Scan(node, *path.Reader);
    FRun.Post(WM_ADDTREENODE, node);
  }

  TWorkerRun& FRun;
  TFolderPrefetch& FPrefetch;
  std::unordered_set<TFolderId, TFolderIdHash> FEntered;
};

}  // namespace

void ScanFolder(TWorkerRun& run, TFileTreeNode* parent, const std::string& path) {
  TFolderPrefetch prefetch(path, run.WorkerCancel);
  TFolderScan(run, prefetch).ScanRoot(parent, prefetch.Root());
}

void LoadBranchThread(const TCLoadBranchCtx& ctx) {
  ScanFolder(*ctx.Run, ctx.Node, ctx.Path);
  ctx.Run->Post(WM_WORKERDONE);
}
