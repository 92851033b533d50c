/*
 * Changes a file's write bits and answers with the state read back, not with chmod's result. The
 * calls to chmod go through one replaceable function shared by the process.
 */
#include "ReadOnlyAttr.h"

#include <sys/stat.h>

namespace {

TChmodFunction& ChmodFunction() {
  static TChmodFunction function;
  return function;
}

int ChangeMode(const char* path, mode_t mode) {
  const TChmodFunction& function = ChmodFunction();
  return function ? function(path, mode) : chmod(path, mode);
}

bool ReadMode(const std::string& path, mode_t& mode) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  // Drops the file type but keeps set-id and sticky bits, so ChangeMode passes them back
  // unchanged.
  mode = info.st_mode & 07777;
  return true;
}

}  // namespace

bool SetReadOnlyAttr(const std::string& path, bool mark) {
  mode_t mode = 0;
  if (!ReadMode(path, mode)) return false;
  const bool readOnly = (mode & S_IWUSR) == 0;
  // No chmod is issued when the file is already in the wanted state.
  if (readOnly != mark) {
    // A refused change leaves the file as it was; the state read back tells.
    (void)ChangeMode(path.c_str(), mark ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR);
    if (!ReadMode(path, mode)) return false;
  }
  return (mode & S_IWUSR) == 0;
}

void SetChmodForTesting(TChmodFunction chmodFunction) { ChmodFunction() = std::move(chmodFunction); }
