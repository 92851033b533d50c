#include "SearchBranch.h"

#include <algorithm>

#include "FoundPoster.h"
#include "HelperThreads.h"
#include "SearchPool.h"

namespace {

// The model keeps a folder's entries in the order the disk listed them; the tree shows them
// sorted. The walk reports in the tree's order, sorting a copy: the model is only read.
std::vector<const TFileTreeNode*> ChildrenInTreeOrder(const TFileTreeNode* folder) {
  std::vector<const TFileTreeNode*> children(folder->Children().begin(), folder->Children().end());
  std::stable_sort(children.begin(), children.end(),
                   [](const TFileTreeNode* a, const TFileTreeNode* b) { return CompareNodes(a, b) < 0; });
  return children;
}

// Walks the branch in the tree's order and hands every shown file to the search: the pool
// when there is more than one thread, else the walk's own searcher.
class TBranchSearch {
public:
  TBranchSearch(TWorkerRun& run, const TSearchRequest& request, bool recursive, unsigned threads)
      : FRun(run), FRequest(request), FRecursive(recursive), FPoster(run) {
    FSearcher.SetCancelFlag(&run.WorkerCancel);
    if (threads > 1) FPool = std::make_unique<TSearchPool>(request, threads, run.WorkerCancel, FPoster);
  }

  void SearchBranch(const TFileTreeNode* branch) {
    if (FPool) {
      TSearchPlan plan;
      PlanFolder(branch, plan);
      if (!FRun.Cancelled()) FPool->Search(plan);
      FPool.reset();
    } else {
      SearchFolder(branch, std::make_shared<TSearchFolder>(AT_FDCWD, *branch));
    }
    FPoster.Flush();
  }

private:
  static constexpr int MaxFolderHandles = 128;

  // With a pool the walk only orders the files; the threads open the folders.
  void PlanFolder(const TFileTreeNode* node, TSearchPlan& plan) {
    bool folderAdded = false;
    for (const TFileTreeNode* child : ChildrenInTreeOrder(node)) {
      if (FRun.Cancelled()) return;
      if (!child->Shown) continue;
      if (child->IsFolder()) {
        if (FRecursive) PlanFolder(child, plan);
        continue;
      }
      if (!folderAdded) plan.AddFolder(node->GetFullPath());
      folderAdded = true;
      plan.AddFile(child->Name);
    }
  }

  void SearchFolder(const TFileTreeNode* node, const std::shared_ptr<const TSearchFolder>& folder) {
    for (const TFileTreeNode* child : ChildrenInTreeOrder(node)) {
      if (FRun.Cancelled()) return;
      if (!child->Shown) continue;
      if (child->IsFolder()) {
        if (FRecursive) SearchSubFolder(child, *folder);
        continue;
      }
      SearchFile(FSearcher, TFileToSearch{folder, child}, FRequest,
                 [this](TCFFound&& hit) { FPoster.Add(std::move(hit)); });
    }
  }

  // Each level of the recursion holds its folder's handle; below MaxFolderHandles levels the
  // files are opened by full path, so a very deep tree cannot use up the process's handles.
  void SearchSubFolder(const TFileTreeNode* node, const TSearchFolder& parent) {
    if (FDepth >= MaxFolderHandles) {
      SearchFolder(node, std::make_shared<TSearchFolder>());
      return;
    }
    ++FDepth;
    SearchFolder(node, std::make_shared<TSearchFolder>(parent.Handle(), *node));
    --FDepth;
  }

  TWorkerRun& FRun;
  const TSearchRequest& FRequest;
  const bool FRecursive;
  int FDepth = 0;
  TFoundPoster FPoster;
  // The walk's own searcher, for a search on one thread: its buffer and prepared pattern
  // serve every file.
  TCFileSearch FSearcher;
  std::unique_ptr<TSearchPool> FPool;
};

}  // namespace

void SearchFileHits(TCFileSearch& searcher, const std::string& path, const std::string& pattern,
                    int flags, const TFoundHandler& onFound) {
  SearchFileLines(searcher, AT_FDCWD, path, TSearchRequest{pattern, flags}, [&path] { return path; },
                  onFound);
}

void SearchBranch(TWorkerRun& run, TFileTreeNode* branch, const std::string& pattern,
                  bool recursive, int flags, unsigned threads) {
  if (!branch) return;
  if (threads == 0) threads = HelperThreadCount();
  const TSearchRequest request{pattern, flags};
  TBranchSearch(run, request, recursive, threads).SearchBranch(branch);
}

void FindBranchThread(TWorkerRun& run, const TCFindCtx& ctx) {
  SearchBranch(run, ctx.Branch, ctx.Pattern, ctx.Recursive, ctx.Flags, ctx.Threads);
}
