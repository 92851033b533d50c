#pragma once
// The projects the host holds open, without widgets: one project group at a time (a .bpg, or
// a group made for a project opened alone), its projects, the active one and their unsaved
// changes. Whatever would lose changes asks first through Ask (Yes/No, or Yes/No/Cancel);
// OnChanged tells the windows to repaint after every change of the group, its projects or
// their state.
//
// Projects and groups have numbers unique in the run: an interface the package holds names
// its project by number and finds it gone once the group closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProjectFile.h"
#include "ProjectGroupFile.h"

enum class TAnswer { anYes, anNo, anCancel };

class THostProjects {
public:
  struct TProject {
    int Id = 0;
    TProjectFile File;
    // Marked modified by the options' SetModifiedState, beside the edits of the file.
    bool Marked = false;
    bool Modified() const { return Marked || File.Modified(); }
  };

  // Asks a question; with cancel, Cancel is a third answer.
  std::function<TAnswer(const std::string& question, bool cancel)> Ask;
  std::function<void()> OnChanged;

  bool HasGroup() const { return FGroupId != 0; }
  // The open group's number; 0 while none is open.
  int GroupId() const { return FGroupId; }
  // The group's file; empty for a group made for a project opened alone.
  const std::string& GroupFileName() const { return FGroupFileName; }
  // The group's name as the Project Manager shows it.
  std::string GroupCaption() const;
  // Projects the group names that are gone or cannot be read, by full name.
  const std::vector<std::string>& MissingProjects() const { return FMissing; }

  int ProjectCount() const { return static_cast<int>(FProjects.size()); }
  TProject* Project(int index) const;
  // The index of the project numbered id; -1 when it is no longer open.
  int IndexOfId(int id) const;
  // The index of the project whose file is fileName; -1 when none is.
  int IndexOf(const std::string& fileName) const;
  // Whether fileName is the open group's file or one of its projects.
  bool Holds(const std::string& fileName) const;
  int ActiveIndex() const { return FActive; }
  TProject* ActiveProject() const { return Project(FActive); }
  void SetActive(int index);
  bool AnyModified() const;

  // The outcome of an open, a save or a reload: false when it did not happen; message says
  // why, or on success what the user should still be told (projects of a group that could
  // not be read). False with an empty message: the user answered No or Cancel.
  //
  // Opens a group; the open group closes first, after its save prompts.
  bool OpenGroup(const std::string& fileName, std::string& message);
  // Opens a project or package: joins the open group (a new group when none is open), or a
  // new group when newGroup is set. One already in the group becomes the active project.
  bool OpenProject(const std::string& fileName, bool newGroup, std::string& message);
  // Closes the group after asking Yes/No/Cancel for each modified project; false when the
  // user cancelled or a save failed (the group stays open, its changes kept).
  bool CloseGroup(std::string& message);
  // Re-reads a project of the group, or the group itself, from disk; asks first when the
  // host holds unsaved changes of it. False when fileName is neither, the user said No or the
  // file cannot be read (the changes in memory stay).
  bool Reload(const std::string& fileName, std::string& message);
  // Writes a project's changes; a failure keeps them in memory. A project whose file is gone
  // is written anew only after a Yes.
  bool Save(int index, std::string& message);
  // Writes every modified project; the failures' reasons, one a line.
  bool SaveAll(std::string& message);

  // Adds a unit to a project; false with the reason, or with an empty one when the unit is in
  // the project already.
  bool AddFile(int index, const std::string& fullName, std::string& message);
  bool SetOptionValue(int index, const std::string& name, const std::string& value, std::string& message);
  void SetMarked(int index, bool marked);

private:
  // Whether fileName is the open group's own file (a group made for a project has none).
  bool IsGroupFile(const std::string& fileName) const;
  // Closes the open group (after its prompts) and opens group, which was read already.
  bool ReplaceGroup(const TProjectGroupFile& group, std::string& message);
  void AddProject(TProjectFile file);
  void NewGroup(const std::string& fileName);
  void Changed() const;
  TAnswer Asked(const std::string& question, bool cancel) const;

  int FNextId = 1;
  int FGroupId = 0;
  std::string FGroupFileName;
  std::vector<std::unique_ptr<TProject>> FProjects;
  std::vector<std::string> FMissing;
  int FActive = -1;
};

// Whether a file is a project group, or a project or package, by its extension.
bool IsProjectGroupFile(const std::string& fileName);
bool IsProjectFile(const std::string& fileName);
