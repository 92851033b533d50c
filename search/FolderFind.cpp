#include "FolderFind.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "FileTreeNode.h"
#include "FolderPrefetch.h"
#include "FoundPoster.h"
#include "HelperCrew.h"
#include "HelperThreads.h"
#include "SearchPool.h"
#include "SysUtils.h"
#include "TreePopulation.h"

namespace {

// A child of a folder as the tree would order it.
struct TPlannedEntry {
  TFileKind Kind = fkFolder;
  const std::string* Name = nullptr;
  const TFolderListing* Folder = nullptr;  // the path's listing, for a folder
};

// Turns the prefetched listings into the plan of the files the tree would show, in its order.
class TListingPlanner {
public:
  TListingPlanner(TFolderPrefetch& prefetch, const TFolderFindCtx& ctx, const std::atomic<bool>& cancel)
      : FPrefetch(prefetch), FCtx(ctx), FMaskApplied(!ctx.Mask.empty()), FCancel(cancel) {}

  void Plan(TSearchPlan& plan) {
    TFolderListing& root = FPrefetch.Root();
    if (!FPrefetch.WaitFor(root) || !root.Opened) return;
    FEntered.insert(root.Id);
    if (!MarkEntered(root)) return;
    PlanFolder(root, FCtx.Folder, plan);
  }

private:
  // The scan's order decides which path to a real folder shows it: depth first in the order
  // the folders were listed, the first path that reaches a folder enters it. False when
  // cancelled.
  bool MarkEntered(TFolderListing& folder) {
    // Another path's listing may hold the entries: it may not be read yet.
    if (!FPrefetch.WaitFor(folder)) return false;
    for (const std::unique_ptr<TFolderListing>& child : folder.Children) {
      if (!child) continue;
      if (Cancelled() || !FPrefetch.WaitFor(*child)) return false;
      if (child->Opened && !FEntered.insert(child->Id).second) continue;  // shown by another path
      FShownFolders.insert(child.get());
      if (!child->Opened) continue;
      // The listing that holds the entries may still be read (its Pseudo set).
      TFolderListing& reader = *child->Reader;
      if (!FPrefetch.WaitFor(reader)) return false;
      if (!reader.Pseudo && !MarkEntered(reader)) return false;
    }
    return true;
  }

  // Plans the folder shown at path whose entries folder holds: its sub-folders first, then its
  // files, each group ordered as CompareNodes orders the nodes.
  void PlanFolder(const TFolderListing& folder, const std::string& path, TSearchPlan& plan) {
    std::vector<TPlannedEntry> entries;
    entries.reserve(folder.Entries.size());
    for (std::size_t i = 0; i < folder.Entries.size(); ++i) {
      const TListedEntry& entry = folder.Entries[i];
      if (const TFolderListing* child = folder.Children[i].get()) {
        if (FShownFolders.count(child)) entries.push_back(TPlannedEntry{fkFolder, &entry.Name, child});
      } else if (entry.FileClass && Shows(entry.FileClass->Kind, entry.Name)) {
        entries.push_back(TPlannedEntry{entry.FileClass->Kind, &entry.Name, nullptr});
      }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const TPlannedEntry& a, const TPlannedEntry& b) {
      if (a.Kind != b.Kind) return a.Kind < b.Kind;
      return AnsiCompareStr(*a.Name, *b.Name) < 0;
    });
    bool folderAdded = false;
    for (const TPlannedEntry& entry : entries) {
      if (Cancelled()) return;
      if (entry.Folder) {
        const TFolderListing& child = *entry.Folder;
        if (child.Opened && !child.Reader->Pseudo) PlanFolder(*child.Reader, IncludeTrailingPathDelimiter(path) + *entry.Name, plan);
        continue;
      }
      if (!folderAdded) plan.AddFolder(path);
      folderAdded = true;
      plan.AddFile(*entry.Name);
    }
  }

  bool Shows(TFileKind kind, const std::string& name) const {
    return FileShownByFilters(kind, name, FCtx.KindFilter, FMaskApplied, FCtx.Mask);
  }
  bool Cancelled() const { return FCancel.load(std::memory_order_relaxed); }

  TFolderPrefetch& FPrefetch;
  const TFolderFindCtx& FCtx;
  const bool FMaskApplied;
  const std::atomic<bool>& FCancel;
  std::unordered_set<TFolderId, TFolderIdHash> FEntered;
  std::unordered_set<const TFolderListing*> FShownFolders;  // the paths that show a folder
};

}  // namespace

void FindInFolderThread(TWorkerRun& run, const TFolderFindCtx& ctx) {
  const unsigned threads = ctx.Threads ? ctx.Threads : HelperThreadCount();
  // The same threads read the folders, then search the files.
  THelperCrew crew(UsableCpuCount() > 1 && threads > 1 ? threads : 0);
  // A find reads no read-only bit: the files are listed, not stated.
  TFolderPrefetch prefetch(ctx.Folder, run.WorkerCancel, false, &crew);
  TSearchPlan plan;
  TListingPlanner(prefetch, ctx, run.WorkerCancel).Plan(plan);
  // Every listing the plan needs is read: the crew is free for the search.
  prefetch.StopReading();
  crew.Wait();
  if (run.Cancelled()) return;
  TFoundPoster poster(run);
  TSearchPool(TSearchRequest{ctx.Pattern, ctx.Flags}, threads, run.WorkerCancel, poster, &crew).Search(plan);
  poster.Flush();
}
