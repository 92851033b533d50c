#include "FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "SysUtils.h"

namespace {

bool StatFollowingLinks(const std::string& path, struct stat& info) {
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : IncludeTrailingPathDelimiter(folder) + name;
}

struct TDirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info;
  return StatFollowingLinks(path, info) && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info;
  return StatFollowingLinks(path, info) && S_ISDIR(info.st_mode);
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  // A name with a delimiter would reach into another folder; it is not an entry name.
  if (name.empty() || name.find(PathDelim) != std::string::npos)
    return std::string();
  const std::string exact = JoinPath(folder, name);
  if (FileExists(exact))
    return exact;

  std::unique_ptr<DIR, TDirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir)
    return std::string();
  while (const dirent* entry = readdir(dir.get())) {
    if (!SameText(entry->d_name, name))
      continue;
    const std::string candidate = JoinPath(folder, entry->d_name);
    if (FileExists(candidate))
      return candidate;
  }
  return std::string();
}

bool IsFileReadOnly(const std::string& path) {
  struct stat info;
  return StatFollowingLinks(path, info) && (info.st_mode & S_IWUSR) == 0;
}
