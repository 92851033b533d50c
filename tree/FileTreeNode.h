#pragma once
// The in-memory tree of a start folder's sub-folders and known files.
#include <cstdint>
#include <string>
#include <vector>

// What a node is. The values are stored and compared (the sort puts lower kinds first).
enum TFileKind : std::int8_t {
  fkFolder = 0,
  fkProjectGroup = 1,
  fkProject = 2,
  fkPackage = 3,
  fkCppSource = 4,
  fkHeader = 5,
  fkPascalSource = 6,
};

// Images of the tree's image list, by index.
enum TTreeImage : int {
  imgFolderClosed = 0,
  imgFolderOpen = 1,
  imgProject = 2,
  imgCppSource = 3,
  imgHeader = 4,
  imgProjectGroup = 5,
  imgPackage = 6,
  imgCppSourceWithForm = 7,
  imgPascalSource = 8,
  imgPascalSourceWithForm = 9,
};

// The kind filter's bit of a file kind; folders have none (they are never filtered by kind).
int KindFilterBit(TFileKind kind);
constexpr int AllKindsFilter = 63;

// An item of the tree view that shows a node. Opaque here: each view implementation (the
// window's QTreeWidget, the command line's plain items) casts its own item type to it.
class TTreeItem;

class TFileTreeNode {
public:
  TFileTreeNode() = default;  // the root: an empty folder without a name
  TFileTreeNode(std::string name, int imageIndex, TFileKind kind);
  // Removes itself from its parent, then destroys its children.
  ~TFileTreeNode();
  TFileTreeNode(const TFileTreeNode&) = delete;
  TFileTreeNode& operator=(const TFileTreeNode&) = delete;

  // Creates a node and appends it to parent (the scanner makes every node this way).
  static TFileTreeNode* AddNode(TFileTreeNode* parent, const std::string& name, TFileKind kind,
                                bool readOnly, int imageIndex);
  // Moves node under this one as its last child.
  void AddChild(TFileTreeNode* node);
  // Unlinks child if it is one of this node's; does not destroy it.
  void RemoveChild(TFileTreeNode* child);
  void DeleteChild(TFileTreeNode* child);
  // Destroys every child, and with them their subtrees.
  void Clear();
  // Makes room for count children in all, so a scan appends them without reallocating.
  void ReserveChildren(std::size_t count) { FChildren.reserve(count); }

  int Count() const { return static_cast<int>(FChildren.size()); }
  TFileTreeNode* Child(int index) const { return FChildren[static_cast<std::size_t>(index)]; }
  const std::vector<TFileTreeNode*>& Children() const { return FChildren; }

  // The root gives its Name; every other node its parent's path, a delimiter unless that path
  // ends in one, and its Name.
  std::string GetFullPath() const;
  // True for the root; otherwise MatchesMask of the name's file-name part.
  bool NameMatchesMask(const std::string& mask) const;
  bool IsFolder() const { return Kind == fkFolder; }

  TFileTreeNode* Parent = nullptr;
  std::string Name;
  int ImageIndex = imgFolderClosed;
  bool Shown = false;
  bool ReadOnly = false;
  TFileKind Kind = fkFolder;
  TTreeItem* TreeNode = nullptr;
  int RememberedTopLine = 0;

private:
  std::vector<TFileTreeNode*> FChildren;
};

// The parent folder of a path, keeping its trailing delimiter ("/src/demo" -> "/src/"), or ""
// for an empty path and for "/" (which has no parent). Blanks around the path are trimmed.
std::string GetUpperDir(const std::string& path);

// The order of siblings: by kind (folders first), then AnsiCompareStr of the names.
int CompareNodes(const TFileTreeNode* a, const TFileTreeNode* b);
