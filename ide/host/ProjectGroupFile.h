#pragma once
// A project group (.bpg), a make file: `PROJECTS` (continued by a trailing '\') names the
// targets, and each target's dependency line "TARGET: FILE ..." names its project file,
// a backslash path relative to the group. The group is read only; the host keeps which
// projects it holds.
#include <string>
#include <vector>

struct TGroupProject {
  std::string Target;
  std::string FileName;  // full, '/' form, spelled as on disk where it exists
  bool Exists = false;
};

class TProjectGroupFile {
public:
  // False, with a reason, when the file cannot be read or holds no PROJECTS line.
  bool Load(const std::string& fileName, std::string& error);

  const std::string& FileName() const { return FFileName; }
  const std::vector<TGroupProject>& Projects() const { return FProjects; }
  // What could not be read: targets without a dependency line naming a project.
  const std::vector<std::string>& Problems() const { return FProblems; }

private:
  std::string FFileName;
  std::vector<TGroupProject> FProjects;
  std::vector<std::string> FProblems;
};
