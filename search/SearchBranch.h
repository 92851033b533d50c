#pragma once
// Find in files on the worker thread: walks a branch of the tree model in the tree's order and
// posts the first match of every line that holds the pattern, in batches (WM_ADDFOUNDITEM
// carrying a TFoundBatch), searching the files on a pool of threads.
#include <functional>
#include <string>

#include "FFound.h"
#include "FileSearch.h"
#include "FileTreeNode.h"
#include "WorkerRun.h"

// What one find run reads. The run keeps its own copies of the pattern and flags until its
// thread has ended, so the caller's texts may change or go meanwhile.
struct TCFindCtx {
  TFileTreeNode* Branch = nullptr;
  std::string Pattern;
  bool Recursive = true;
  int Flags = 0;  // bit 0 ignore case, bit 1 whole words; other bits are ignored
  unsigned Threads = 0;  // the search's threads; 0: HelperThreadCount()
};

using TFoundHandler = std::function<void(TCFFound&&)>;

// Searches one file and hands the first match of every line to onFound, in file order. A file
// that cannot be read, or that shrinks while mapped, ends its hits there without an error.
void SearchFileHits(TCFileSearch& searcher, const std::string& path, const std::string& pattern,
                    int flags, const TFoundHandler& onFound);

// Searches the shown files among branch's children in the tree's order (CompareNodes: folders
// first), and the shown folders' when recursive, on threads threads (0: HelperThreadCount();
// 1: on the calling thread). The hits are posted in that order, and within a file in the order
// of its lines, whatever the threads. Stops before the next file, and inside a large file, once
// run is cancelled; the hits posted until then stay posted.
void SearchBranch(TWorkerRun& run, TFileTreeNode* branch, const std::string& pattern,
                  bool recursive, int flags, unsigned threads = 0);

// The worker routine of a find run (for RunWorker): SearchBranch with the context.
void FindBranchThread(TWorkerRun& run, const TCFindCtx& ctx);
