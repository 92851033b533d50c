#include "SearchBranch.h"

#include <fcntl.h>

#include <algorithm>

#include "FileDescriptor.h"

namespace {

// Reports the hits of a file whose search StartSearch has begun with firstOffset. The path is
// built only once the file has a hit.
template <class PathOf>
void ReportLineHits(TCFileSearch& searcher, std::int64_t firstOffset, const PathOf& pathOf,
                    const TFoundHandler& onFound) {
  if (firstOffset == -1) return;
  const std::string path = pathOf();
  for (std::int64_t offset = firstOffset; offset != -1; offset = searcher.SearchNext()) {
    auto found = std::make_unique<TCFFound>();
    searcher.CopyLine(found->FoundText, sizeof found->FoundText);
    if (!searcher.IsOpen()) return;  // the file shrank under the mapping
    found->FoundLine = searcher.LineNo();
    found->FoundPath = path;
    found->FoundOffset = offset;
    onFound(std::move(found));
    // Only the first hit of a line is reported: go on from the next line.
    searcher.SkipRestOfLine();
  }
}

// The model keeps a folder's entries in the order the disk listed them; the tree shows them
// sorted. The walk reports in the tree's order, sorting a copy: the model is only read.
std::vector<const TFileTreeNode*> ChildrenInTreeOrder(const TFileTreeNode* folder) {
  std::vector<const TFileTreeNode*> children(folder->Children().begin(), folder->Children().end());
  std::stable_sort(children.begin(), children.end(),
                   [](const TFileTreeNode* a, const TFileTreeNode* b) { return CompareNodes(a, b) < 0; });
  return children;
}

// A folder opened for openat; not open (use AT_FDCWD with full paths) when it could not be.
TFileDescriptor OpenFolderHandle(int parent, const std::string& name, const std::string& fullPath) {
  return TFileDescriptor(::openat(parent, parent == AT_FDCWD ? fullPath.c_str() : name.c_str(),
                                  O_PATH | O_DIRECTORY | O_CLOEXEC));
}

class TBranchSearch {
public:
  TBranchSearch(TWorkerRun& run, const std::string& pattern, bool recursive, int flags)
      : FRun(run), FPattern(pattern), FRecursive(recursive), FFlags(flags),
        FPost([&run](std::unique_ptr<TCFFound> found) { run.Post(WM_ADDFOUNDITEM, found.release()); }) {
    FSearcher.SetCancelFlag(&run.WorkerCancel);
  }

  // folder: the handle of branch's folder, or AT_FDCWD to open its children by full path.
  void SearchChildren(const TFileTreeNode* branch, int folder) {
    for (const TFileTreeNode* child : ChildrenInTreeOrder(branch)) {
      if (FRun.Cancelled()) return;
      if (!child->Shown) continue;
      if (child->IsFolder()) {
        if (FRecursive) SearchFolder(child, folder);
        continue;
      }
      const bool byPath = folder == AT_FDCWD;
      const std::int64_t first = FSearcher.StartSearchAt(
          folder, byPath ? child->GetFullPath() : child->Name, FPattern, FFlags);
      ReportLineHits(FSearcher, first, [child] { return child->GetFullPath(); }, FPost);
    }
  }

  // Each level of the recursion holds its folder's handle; below MaxFolderHandles levels the
  // files are opened by full path, so a very deep tree cannot use up the process's handles.
  void SearchFolder(const TFileTreeNode* node, int parent) {
    if (FOpenFolders >= MaxFolderHandles) {
      SearchChildren(node, AT_FDCWD);
      return;
    }
    const TFileDescriptor folder = OpenFolderHandle(parent, node->Name, node->GetFullPath());
    ++FOpenFolders;
    SearchChildren(node, folder.IsOpen() ? folder.Get() : AT_FDCWD);
    --FOpenFolders;
  }

private:
  static constexpr int MaxFolderHandles = 128;

  TWorkerRun& FRun;
  const std::string& FPattern;
  const bool FRecursive;
  const int FFlags;
  const TFoundHandler FPost;
  int FOpenFolders = 0;
  // One searcher for the whole walk: its buffer and prepared pattern serve every file.
  TCFileSearch FSearcher;
};

}  // namespace

void SearchFileHits(TCFileSearch& searcher, const std::string& path, const std::string& pattern,
                    int flags, const TFoundHandler& onFound) {
  ReportLineHits(searcher, searcher.StartSearch(path, pattern, flags), [&path] { return path; },
                 onFound);
}

void SearchBranch(TWorkerRun& run, TFileTreeNode* branch, const std::string& pattern,
                  bool recursive, int flags) {
  if (!branch) return;
  TBranchSearch(run, pattern, recursive, flags).SearchFolder(branch, AT_FDCWD);
}

void FindBranchThread(TWorkerRun& run, const TCFindCtx& ctx) {
  SearchBranch(run, ctx.Branch, ctx.Pattern, ctx.Recursive, ctx.Flags);
}
