#pragma once
// The recursive folder scan that fills the tree model on the worker thread.
#include <memory>
#include <string>

#include "FileTreeNode.h"
#include "FolderPrefetch.h"
#include "WorkerRun.h"

// What one scan run reads: the folder node to fill and its full path. The window thread keeps
// it alive (with the run) until the thread has ended.
struct TCLoadBranchCtx {
  TFileTreeNode* Node = nullptr;
  std::string Path;
  std::shared_ptr<TWorkerRun> Run;
};

// Enumerates path, appends a node for every sub-folder and known file under parent, and posts
// WM_ADDTREENODE: for a file at once, for a folder after its whole subtree. Follows links to
// folders, but enters each real folder once (by the first path in depth-first order) and no
// pseudo file system it did not start on; only regular files become file nodes.
void ScanFolder(TWorkerRun& run, TFileTreeNode* parent, const std::string& path);

// The worker routine of a scan: ScanFolder, then WM_WORKERDONE.
void LoadBranchThread(const TCLoadBranchCtx& ctx);
