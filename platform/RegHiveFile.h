#pragma once
// The file of one registry hive: reading it, and updating it as one atomic
// read-modify-write under an advisory lock.
#include <cstddef>
#include <functional>
#include <string>

class TRegHive;

class TRegHiveFile {
public:
  explicit TRegHiveFile(std::string fileName);

  const std::string& FileName() const { return FFileName; }
  // The lock file beside the hive; the hive itself cannot carry the lock, since each
  // update replaces its inode.
  std::string LockFileName() const { return FFileName + ".lock"; }

  // Reads the hive into `hive`; a missing file reads as empty. False, with a reason, when
  // the file exists but cannot be read.
  bool Load(TRegHive& hive, std::string& error) const;

  // Creates the folder (mode 0700) when missing, takes the lock, re-reads the hive, lets
  // `change` apply its edits and replaces the file (temporary file, fsync, rename).
  // `hive` ends as the file now holds it. False, with a reason, when any step fails; the
  // file is then unchanged.
  bool Update(const std::function<void(TRegHive&)>& change, TRegHive& hive, std::string& error) const;

  // A larger hive is refused rather than read into memory.
  static constexpr std::size_t MaxFileSize = 64u << 20;

private:
  std::string FFileName;
};
