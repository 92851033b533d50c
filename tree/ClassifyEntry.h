#pragma once
// The rule by which a directory entry becomes a tree node, or none.
#include <functional>
#include <optional>
#include <string>

#include "FileTreeNode.h"

struct TEntryClass {
  TFileKind Kind = fkFolder;
  int ImageIndex = imgFolderClosed;
  bool ReadOnly = false;
};

// What the rule needs to know of an entry. FormExists answers whether a regular file of the
// given name exists in the entry's folder (ignoring case, as the file-exists test does).
struct TDirEntry {
  std::string Name;
  bool IsDirectory = false;
  bool ReadOnly = false;
};
using TFormExists = std::function<bool(const std::string& formName)>;

// Folders (but "." and "..") give folder nodes; files give a node when their extension is
// known; everything else gives none.
std::optional<TEntryClass> ClassifyEntry(const TDirEntry& entry, const TFormExists& formExists);

// The kind a file name would have, or nothing for an unknown extension (no form test).
std::optional<TFileKind> FileKindOfExtension(const std::string& fileName);
