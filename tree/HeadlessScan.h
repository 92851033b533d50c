#pragma once
// A full scan without a window: the real scanner on the worker thread, its messages handled
// on the calling thread by the same population code the window runs, then the sort.
#include <memory>
#include <string>

#include "FileTreeNode.h"
#include "PlainTreeItems.h"
#include "TreePopulation.h"

struct THeadlessTree {
  THeadlessTree() : Population(Items) {}
  ~THeadlessTree();  // deletes the items before the nodes they show
  std::unique_ptr<TFileTreeNode> Root = std::make_unique<TFileTreeNode>();
  TPlainTreeItems Items;
  TTreePopulation Population;
};

// Scans folder (its root node named folder exactly as given) with the kind filter and, when
// maskText gives a mask (MaskFromBoxText), that mask applied. False when the worker could not
// run; tree then holds what was placed.
bool ScanHeadless(const std::string& folder, int kindFilter, const std::string& maskText,
                  THeadlessTree& tree);
