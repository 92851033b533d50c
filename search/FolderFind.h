#pragma once
// Find in files over a folder that no tree holds yet (`tarnwick find`): the scan's prefetch
// reads the folder tree on its threads, the listings themselves give the plan of shown files in
// the tree's order, and the search pool searches it. No model is built: the files, their order
// and their paths are those a scan and then the tree's walk would give, by the same rules (each
// real folder entered once, by the first path in the enumeration's depth-first order; no
// pseudo file system it did not start on; the kind filter and the mask).
#include <string>

#include "WorkerRun.h"

struct TFolderFindCtx {
  std::string Folder;  // the start folder, exactly as given: the hits' paths start with it
  int KindFilter = 63;
  std::string Mask;  // applied when not empty (see MaskFromBoxText)
  std::string Pattern;
  int Flags = 0;         // FindFlags.h
  unsigned Threads = 0;  // the search's threads; 0: HelperThreadCount()
};

// The worker routine: posts the hits as SearchBranch does (WM_ADDFOUNDITEM batches, in the
// tree's order), then returns. Stops early once run is cancelled.
void FindInFolderThread(TWorkerRun& run, const TFolderFindCtx& ctx);
