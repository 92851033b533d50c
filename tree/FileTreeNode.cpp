/*
 * Keeps a tree in which each parent owns its children through raw pointers. Parent and FChildren
 * are two sides of one link, which adding, removing and clearing update together. Paths are not
 * stored but built from the names up to the root.
 */
#include "FileTreeNode.h"

#include <algorithm>

#include "Masks.h"
#include "SysUtils.h"

// The bits do not follow the enum's order (fkPackage is 3 but gives 16), so they cannot be had by
// shifting. Together they make AllKindsFilter.
int KindFilterBit(TFileKind kind) {
  switch (kind) {
    case fkProjectGroup: return 1;
    case fkProject: return 2;
    case fkCppSource: return 4;
    case fkHeader: return 8;
    case fkPackage: return 16;
    case fkPascalSource: return 32;
    case fkFolder: break;
  }
  return 0;
}

TFileTreeNode::TFileTreeNode(std::string name, int imageIndex, TFileKind kind)
    : Name(std::move(name)), ImageIndex(imageIndex), Kind(kind) {}

TFileTreeNode::~TFileTreeNode() {
  // Without this the parent would keep a dangling pointer. Clear nulls Parent before deleting,
  // which skips the search here.
  if (Parent) Parent->RemoveChild(this);
  Clear();
}

TFileTreeNode* TFileTreeNode::AddNode(TFileTreeNode* parent, const std::string& name,
                                      TFileKind kind, bool readOnly, int imageIndex) {
  auto* node = new TFileTreeNode(name, imageIndex, kind);
  node->ReadOnly = readOnly;
  parent->AddChild(node);
  return node;
}

void TFileTreeNode::AddChild(TFileTreeNode* node) {
  if (node->Parent) node->Parent->RemoveChild(node);
  node->Parent = this;
  FChildren.push_back(node);
}

void TFileTreeNode::RemoveChild(TFileTreeNode* child) {
  if (!child || child->Parent != this) return;
  child->Parent = nullptr;
  auto it = std::find(FChildren.begin(), FChildren.end(), child);
  if (it != FChildren.end()) FChildren.erase(it);
}

void TFileTreeNode::DeleteChild(TFileTreeNode* child) {
  // This ignores a node of another parent, but the delete still happens and its destructor unlinks
  // it there.
  RemoveChild(child);
  delete child;
}

void TFileTreeNode::Clear() {
  // Unlink all children at once rather than one by one from the front: a folder may hold
  // thousands of entries, and erasing from the front of a vector each time is quadratic.
  std::vector<TFileTreeNode*> children;
  children.swap(FChildren);
  for (TFileTreeNode* child : children) {
    child->Parent = nullptr;
    delete child;
  }
}

std::string TFileTreeNode::GetFullPath() const {
  if (!Parent) return Name;
  std::string path = Parent->GetFullPath();
  // A root named "/" with child "src" gives "/src", not "//src".
  if (path.empty() || path.back() != PathDelim) path += PathDelim;
  path += Name;
  return path;
}

bool TFileTreeNode::NameMatchesMask(const std::string& mask) const {
  if (!Parent) return true;
  return MatchesMask(ExtractFileName(Name), mask);
}

std::string GetUpperDir(const std::string& path) {
  std::string dir = Trim(path);
  if (dir.empty() || dir == std::string(1, PathDelim)) return "";
  // "/src/demo/" is treated as "/src/demo". A lone delimiter has returned already, so at least one
  // character stays and size() - 1 below cannot wrap.
  if (dir.back() == PathDelim) dir.pop_back();
  // Look for the delimiter before the last character, so "/a" gives "/".
  for (std::size_t i = dir.size() - 1; i-- > 0;) {
    if (dir[i] == PathDelim) return dir.substr(0, i + 1);
  }
  return "";
}

int CompareNodes(const TFileTreeNode* a, const TFileTreeNode* b) {
  // A header against a C++ source gives 5 - 4 = 1 and sorts after it, whatever the names.
  if (a->Kind != b->Kind) return a->Kind - b->Kind;
  return AnsiCompareStr(a->Name, b->Name);
}
