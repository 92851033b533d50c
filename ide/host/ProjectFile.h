#pragma once
// A project or package file (.bpr, .bpk) as the host holds it: the file's bytes, read once,
// and the edits made to them. Two forms are read:
// - the XML form of C++Builder 5 and 6: options are the `value` of the elements INCLUDEPATH
//   and LIBPATH inside MACROS, files the FILE entries of FILELIST;
// - the make-file form of C++Builder 3 and 4: macro lines NAME = VALUE (continued by a
//   trailing '\'); files are the sources of OBJFILES. This form is read-only here.
// An edit changes only its own bytes: the value of one option, or one new FILE entry and its
// object in OBJFILES. Everything else (other elements, comments, line ends, the encoding and
// bytes that are not valid in it) is saved as it was read.
// Paths and values are given and returned in '/' form (see ProjectText.h).
#include <string>
#include <vector>

enum class TProjectForm { pfXml, pfMake };

class TProjectFile {
public:
  // Reads fileName; false, with a reason, when it cannot be read or holds no project.
  bool Load(const std::string& fileName, std::string& error);

  const std::string& FileName() const { return FFileName; }
  TProjectForm Form() const { return FForm; }
  // The project's files as stored, relative to its folder (or absolute), in '/' form.
  std::vector<std::string> Files() const;
  // The full names of the files, spelled as found on disk where they exist.
  std::vector<std::string> FilePaths() const;
  // "IncludePath" or "LibPath" (ignoring case): the stored value in '/' form; empty when the
  // option is missing or unknown.
  std::string OptionValue(const std::string& name) const;

  // Sets an option; false, with a reason, when the form is read-only, the name unknown or
  // the project has no MACROS. Setting the value it holds changes nothing.
  bool SetOptionValue(const std::string& name, const std::string& value, std::string& error);
  // Adds a C, C++ or Pascal unit given by its full name. False with an empty error when the
  // file is in the project already; false with a reason when it cannot be added.
  bool AddFile(const std::string& fullName, std::string& error);

  bool Modified() const { return FText != FSavedText; }
  // The bytes a save writes.
  const std::string& Text() const { return FText; }
  // Writes the edits; false, with a reason, when the file is read-only, was changed on disk
  // since it was read, or cannot be replaced. Nothing is written when nothing changed.
  bool Save(std::string& error);

private:
  // Appends an object to OBJFILES unless it is there (MACROS missing: nothing).
  void AddObject(const std::string& object);

  std::string FFileName;
  TProjectForm FForm = TProjectForm::pfXml;
  std::string FText;
  std::string FSavedText;
};

// The message of an edit refused because the project is in the make-file form.
std::string MakeFormReadOnlyMessage(const std::string& fileName);
