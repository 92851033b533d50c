/*
 * Reads a make-file project group into a list of its projects. Load joins the continued lines,
 * takes the targets from the PROJECTS macro and looks up each target's dependency line in the same
 * lines for its project file. A target without a file becomes a problem text and does not stop the
 * load. The results are replaced only once PROJECTS is found, so a failed Load leaves the group
 * read before it in place.
 */
#include "ProjectGroupFile.h"

#include <cstring>

#include "FileSystem.h"
#include "ProjectText.h"
#include "SysUtils.h"

namespace {

constexpr std::size_t MaxGroupBytes = 16u << 20;
constexpr auto npos = std::string::npos;

// The value of a macro line "NAME = VALUE" (the name ignoring case); false when line is not one.
bool MacroValue(const std::string& line, const std::string& name, std::string& value) {
  const std::string::size_type equals = line.find('=');
  // A leading blank or tab rules a line out, so an indented "NAME = VALUE" is not read as a macro.
  if (equals == npos || line.empty() || line[0] == ' ' || line[0] == '\t') return false;
  if (!SameText(Trim(line.substr(0, equals)), name)) return false;
  value = Trim(line.substr(equals + 1));
  return true;
}

// The first file of the dependency line of target; empty when there is none.
std::string DependencyOf(const std::vector<std::string>& lines, const std::string& target) {
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '#') continue;
    const std::string::size_type colon = line.find(':');
    if (colon == npos || !SameText(Trim(line.substr(0, colon)), target)) continue;
    const std::vector<std::string> files = SplitBlanks(line.substr(colon + 1));
    // The first matching line decides, even when it names no file. "Demo.exe: src\Demo.bpr
    // Demo.res" gives "src\Demo.bpr".
    return files.empty() ? std::string() : files.front();
  }
  return {};
}

}  // namespace

bool TProjectGroupFile::Load(const std::string& fileName, std::string& error) {
  const TRegularFileRead read = ReadRegularFile(fileName, MaxGroupBytes);
  if (read.Fault != TReadFault::rfNone) {
    error = "Cannot read the project group \"" + fileName + "\"" +
            (read.Error ? std::string(": ") + std::strerror(read.Error) : std::string("."));
    return false;
  }
  const std::vector<std::string> lines = LogicalLines(read.Bytes);
  std::string projects;
  bool found = false;
  for (const std::string& line : lines)
    if (MacroValue(line, "PROJECTS", projects)) {
      found = true;
      break;
    }
  if (!found) {
    error = "\"" + fileName + "\" is not a project group: it has no PROJECTS line.";
    return false;
  }
  FFileName = fileName;
  FProjects.clear();
  FProblems.clear();
  const std::string folder = ExtractFilePath(fileName);
  for (const std::string& target : SplitBlanks(projects)) {
    const std::string file = DependencyOf(lines, target);
    if (file.empty()) {
      FProblems.push_back("The target \"" + target + "\" names no project file.");
      continue;
    }
    TGroupProject project;
    project.Target = target;
    // The backslashes must be turned first: ResolveStoredPath splits at '/' alone and would take
    // "src\Demo.bpr" for one name.
    project.FileName = ResolveStoredPath(folder, ToPackagePath(file));
    project.Exists = FileExists(project.FileName);
    FProjects.push_back(project);
  }
  return true;
}
