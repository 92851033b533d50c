#pragma once
// The statistic of a folder: what its subtree in the model holds, shown or not (the filters
// change no count). The window's "Folder Statistic..." and `tarnwick stat` count with it.
#include <cstdint>

#include "FileTreeNode.h"

struct TFolderCounters {
  std::int64_t Folders = 0;
  std::int64_t ProjectGroups = 0;
  std::int64_t Projects = 0;
  std::int64_t Packages = 0;
  std::int64_t CppSources = 0;
  std::int64_t CppForms = 0;  // C/C++ sources with a form file beside them
  std::int64_t Headers = 0;
  std::int64_t PascalSources = 0;
  std::int64_t PascalForms = 0;  // Delphi units with a form file beside them

  // Every kind, and each form file beside a source as a file of its own.
  std::int64_t TotalSupportedFiles() const;
};

// Adds what lies below folder (not folder itself) to counters.
void CountFolder(const TFileTreeNode& folder, TFolderCounters& counters);
