/*
 * Keeps the open project group: its projects, the active one and the members that could not be
 * loaded. Opening and reloading read the new file first and only then close or replace what is
 * open, so an unreadable file costs nothing. Closing goes through CloseGroup, which asks about
 * each modified project and can be cancelled. Methods with a message parameter clear it first and
 * return their problems in it, and changes of state are announced through OnChanged.
 */
#include "HostProjects.h"

#include <filesystem>
#include <system_error>

#include "FileSystem.h"
#include "SysUtils.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Works on the text alone and resolves no links: "/a/./b/../c.bpr" becomes "/a/c.bpr". If no
// absolute path can be had, the given name is normalized instead.
std::string FullName(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
  return (error ? std::filesystem::path(fileName) : absolute).lexically_normal().string();
}

// The same file: the same full name, or two names of one existing file (a link).
bool SameFile(const std::string& a, const std::string& b) {
  // Comparing names first also covers files that do not exist, for which equivalent reports an
  // error.
  if (FullName(a) == FullName(b)) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

void AddLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  if (!text.empty()) text += "\n";
  text += line;
}

}  // namespace

bool IsProjectGroupFile(const std::string& fileName) {
  return LowerCase(ExtractFileExt(fileName)) == ".bpg";
}

bool IsProjectFile(const std::string& fileName) {
  const std::string ext = LowerCase(ExtractFileExt(fileName));
  return ext == ".bpr" || ext == ".bpk";
}

std::string THostProjects::GroupCaption() const {
  if (FGroupFileName.empty()) return "ProjectGroup1";
  return ChangeFileExt(ExtractFileName(FGroupFileName), "");
}

// Null for an index out of range; other methods use this as their index check.
THostProjects::TProject* THostProjects::Project(int index) const {
  if (index < 0 || index >= ProjectCount()) return nullptr;
  return FProjects[static_cast<std::size_t>(index)].get();
}

// An id stays with its project, while an index shifts with the list; -1 when no project has it.
int THostProjects::IndexOfId(int id) const {
  for (int i = 0; i < ProjectCount(); ++i)
    if (Project(i)->Id == id) return i;
  return -1;
}

int THostProjects::IndexOf(const std::string& fileName) const {
  for (int i = 0; i < ProjectCount(); ++i)
    if (SameFile(Project(i)->File.FileName(), fileName)) return i;
  return -1;
}

bool THostProjects::Holds(const std::string& fileName) const {
  return IndexOf(fileName) >= 0 || IsGroupFile(fileName);
}

void THostProjects::SetActive(int index) {
  // An invalid index is ignored, so this cannot make no project active.
  if (!Project(index) || index == FActive) return;
  FActive = index;
  Changed();
}

bool THostProjects::IsGroupFile(const std::string& fileName) const {
  return HasGroup() && !FGroupFileName.empty() && SameFile(fileName, FGroupFileName);
}

bool THostProjects::AnyModified() const {
  for (const auto& project : FProjects)
    if (project->Modified()) return true;
  return false;
}

bool THostProjects::OpenGroup(const std::string& fileName, std::string& message) {
  message.clear();
  const std::string full = FullName(fileName);
  if (IsGroupFile(full)) return true;
  TProjectGroupFile group;
  // The group is loaded before ReplaceGroup closes anything; a failed load leaves the open group
  // as it is.
  return group.Load(full, message) && ReplaceGroup(group, message);
}

bool THostProjects::ReplaceGroup(const TProjectGroupFile& group, std::string& message) {
  // Has to come first: CloseGroup clears the message and resets the group's fields, which NewGroup
  // and the loop then fill.
  if (!CloseGroup(message)) return false;
  NewGroup(group.FileName());
  for (const std::string& problem : group.Problems()) AddLine(message, problem);
  for (const TGroupProject& member : group.Projects()) {
    std::string error;
    TProjectFile file;
    // A member already in the list leaves error empty and is skipped without a word. A missing or
    // unloadable one is recorded in FMissing and its reason added, but the group still opens.
    if (!member.Exists)
      error = "The project " + Quoted(member.FileName) + " of the group is missing.";
    else if (IndexOf(member.FileName) < 0 && file.Load(member.FileName, error))
      AddProject(std::move(file));
    if (error.empty()) continue;
    FMissing.push_back(member.FileName);
    AddLine(message, error);
  }
  FActive = FProjects.empty() ? -1 : 0;
  Changed();
  return true;
}

bool THostProjects::OpenProject(const std::string& fileName, bool newGroup, std::string& message) {
  message.clear();
  if (IsProjectGroupFile(fileName)) return OpenGroup(fileName, message);
  const std::string full = FullName(fileName);
  // A project that is already open is only made active, even when a new group was asked for.
  if (const int open = IndexOf(full); open >= 0) {
    SetActive(open);
    return true;
  }
  TProjectFile file;
  if (!file.Load(full, message)) return false;
  // The project is loaded by now, so the old group is closed only for one that can take its place.
  if (newGroup || !HasGroup()) {
    if (!CloseGroup(message)) return false;
    NewGroup("");
  }
  AddProject(std::move(file));
  FActive = ProjectCount() - 1;
  Changed();
  return true;
}

// Nothing is closed until every question is answered. With two modified projects, Yes then Cancel
// leaves the first saved and both still open.
bool THostProjects::CloseGroup(std::string& message) {
  message.clear();
  if (!HasGroup()) return true;
  for (int i = 0; i < ProjectCount(); ++i) {
    if (!Project(i)->Modified()) continue;
    switch (Asked("Save changes to project " + Quoted(Project(i)->File.FileName()) + "?", true)) {
      case TAnswer::anYes:
        if (!Save(i, message)) return false;
        break;
      case TAnswer::anNo:
        break;
      case TAnswer::anCancel:
        return false;
    }
  }
  FProjects.clear();
  FMissing.clear();
  FGroupFileName.clear();
  FGroupId = 0;
  FActive = -1;
  // Listeners are told of the empty state too; when a group is replaced, a second call follows
  // once the new one is filled.
  Changed();
  return true;
}

bool THostProjects::Reload(const std::string& fileName, std::string& message) {
  message.clear();
  if (IsGroupFile(fileName)) {
    // Read anew: the open group closes (with its prompts) and opens again.
    TProjectGroupFile group;
    return group.Load(FGroupFileName, message) && ReplaceGroup(group, message);
  }
  const int index = IndexOf(fileName);
  if (index < 0) return false;
  TProject& project = *Project(index);
  if (project.Modified() &&
      Asked("The project " + Quoted(project.File.FileName()) +
                " has unsaved changes. Reload it from disk and lose them?",
            false) != TAnswer::anYes)
    return false;
  TProjectFile file;
  // Loading into a separate object keeps the edited project when the read fails. On success only
  // File is replaced, so the project keeps its id and index.
  if (!file.Load(project.File.FileName(), message)) return false;
  project.File = std::move(file);
  project.Marked = false;
  Changed();
  return true;
}

bool THostProjects::Save(int index, std::string& message) {
  message.clear();
  TProject* project = Project(index);
  if (!project) return false;
  const std::string& fileName = project->File.FileName();
  // Saving would bring back a file deleted meanwhile, so that needs a Yes; any other answer fails
  // with a message.
  if (project->File.Modified() && !FileExists(fileName) &&
      Asked("The project " + Quoted(fileName) + " is no longer on disk. Save it anew?", false) != TAnswer::anYes) {
    message = "The project " + Quoted(fileName) + " is no longer on disk; it was not saved.";
    return false;
  }
  if (!project->File.Save(message)) {
    Changed();
    return false;
  }
  project->Marked = false;
  Changed();
  return true;
}

// One failure does not stop the rest: each modified project is tried, the reasons are gathered one
// per line, and the result is false if any failed.
bool THostProjects::SaveAll(std::string& message) {
  message.clear();
  bool saved = true;
  for (int i = 0; i < ProjectCount(); ++i) {
    if (!Project(i)->Modified()) continue;
    std::string error;
    if (!Save(i, error)) saved = false;
    AddLine(message, error);
  }
  return saved;
}

bool THostProjects::AddFile(int index, const std::string& fullName, std::string& message) {
  message.clear();
  TProject* project = Project(index);
  // An invalid index fails with an empty message; otherwise the message comes from the project
  // file.
  if (!project || !project->File.AddFile(FullName(fullName), message)) return false;
  Changed();
  return true;
}

bool THostProjects::SetOptionValue(int index, const std::string& name, const std::string& value,
                                   std::string& message) {
  message.clear();
  TProject* project = Project(index);
  if (!project || !project->File.SetOptionValue(name, value, message)) return false;
  Changed();
  return true;
}

void THostProjects::SetMarked(int index, bool marked) {
  TProject* project = Project(index);
  // Setting the same mark again sends no notification.
  if (!project || project->Marked == marked) return;
  project->Marked = marked;
  Changed();
}

void THostProjects::AddProject(TProjectFile file) {
  auto project = std::make_unique<TProject>();
  // Projects and groups draw their ids from one counter, so no project shares an id with a group.
  project->Id = FNextId++;
  project->File = std::move(file);
  // The vector holds pointers, so a TProject keeps its address when the list grows.
  FProjects.push_back(std::move(project));
}

void THostProjects::NewGroup(const std::string& fileName) {
  FGroupId = FNextId++;
  FGroupFileName = fileName;
}

void THostProjects::Changed() const {
  if (OnChanged) OnChanged();
}

// cancel tells whether the question offers Cancel. With no Ask set, CloseGroup stops at a modified
// project, and Reload and Save take the No as a refusal.
TAnswer THostProjects::Asked(const std::string& question, bool cancel) const {
  // Without anyone to ask, nothing is given up.
  if (!Ask) return cancel ? TAnswer::anCancel : TAnswer::anNo;
  return Ask(question, cancel);
}
