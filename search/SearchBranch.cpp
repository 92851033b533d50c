#include "SearchBranch.h"

void SearchFileHits(TCFileSearch& searcher, const std::string& path, const std::string& pattern,
                    int flags, const TFoundHandler& onFound) {
  std::int64_t offset = searcher.StartSearch(path, pattern, flags);
  while (offset != -1) {
    char line[TCFFound::FoundTextSize];
    searcher.CopyLine(line, sizeof line);
    if (!searcher.IsOpen()) return;  // the file shrank under the mapping
    auto found = std::make_unique<TCFFound>();
    found->FoundLine = searcher.LineNo();
    found->FoundPath = path;
    found->FoundText = line;
    found->FoundOffset = offset;
    onFound(std::move(found));
    // Only the first hit of a line is reported: go on from the next line.
    searcher.SkipRestOfLine();
    offset = searcher.SearchNext();
  }
}

namespace {

void SearchChildren(TWorkerRun& run, TCFileSearch& searcher, const TFileTreeNode* branch,
                    const std::string& pattern, bool recursive, int flags,
                    const TFoundHandler& post) {
  for (const TFileTreeNode* child : branch->Children()) {
    if (run.Cancelled()) return;
    if (!child->Shown) continue;
    if (child->IsFolder()) {
      if (recursive) SearchChildren(run, searcher, child, pattern, recursive, flags, post);
      continue;
    }
    SearchFileHits(searcher, child->GetFullPath(), pattern, flags, post);
  }
}

}  // namespace

void SearchBranch(TWorkerRun& run, TFileTreeNode* branch, const std::string& pattern,
                  bool recursive, int flags) {
  if (!branch) return;
  // One searcher for the whole walk: its buffer and prepared pattern serve every file.
  TCFileSearch searcher;
  searcher.SetCancelFlag(&run.WorkerCancel);
  const TFoundHandler post = [&run](std::unique_ptr<TCFFound> found) {
    run.Post(WM_ADDFOUNDITEM, found.release());
  };
  SearchChildren(run, searcher, branch, pattern, recursive, flags, post);
}

void FindBranchThread(TWorkerRun& run, const TCFindCtx& ctx) {
  SearchBranch(run, ctx.Branch, ctx.Pattern, ctx.Recursive, ctx.Flags);
}
