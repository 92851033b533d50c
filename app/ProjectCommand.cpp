/*
 * Prints projects and project groups, and adds a folder to one of a project's search paths. Paths
 * are made absolute before use, so they no longer depend on how they were typed. Show only reads;
 * AddPath takes an option's text, edits it in memory and saves only if it changed.
 */
#include "ProjectCommand.h"

#include <cstdio>
#include <vector>

#include "BCBPathList.h"
#include "CommandLineOptions.h"
#include "ProjectFile.h"
#include "ProjectGroupFile.h"
#include "SysUtils.h"

const char* const ProjectShowUsage = "tarnwick project show FILE";
const char* const ProjectAddPathUsage =
    "tarnwick project add-path --include|--lib [--front] [--root DIR] FOLDER PROJECT";

namespace {

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// Returns 2 so that callers can end with it. Show also calls it just for the message and carries
// on.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tarnwick: %s\n", message.c_str());
  return 2;
}

int Usage() {
  std::fprintf(stderr, "usage: %s\n       %s\n", ProjectShowUsage, ProjectAddPathUsage);
  return 2;
}


void PrintProject(const TProjectFile& project) {
  PrintLine(project.FileName());
  for (const std::string& file : project.FilePaths()) PrintLine("  " + file);
  PrintLine("IncludePath=" + project.OptionValue("IncludePath"));
  PrintLine("LibPath=" + project.OptionValue("LibPath"));
}

int Show(const std::string& fileName) {
  std::string error;
  // The extension alone, in either letter case, decides whether the file is read as a group.
  if (SameText(ExtractFileExt(fileName), ".bpg")) {
    TProjectGroupFile group;
    if (!group.Load(fileName, error)) return Fail(error);
    for (const std::string& problem : group.Problems()) Fail(problem);
    for (const TGroupProject& member : group.Projects()) {
      // A new object for each member keeps one project's data out of the next. A member that can't
      // be loaded is reported on standard error, and neither it nor a missing one changes the exit
      // status.
      TProjectFile project;
      if (!member.Exists)
        PrintLine(member.FileName + " (missing)");
      else if (project.Load(member.FileName, error))
        PrintProject(project);
      else
        Fail(error);
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  TProjectFile project;
  if (!project.Load(fileName, error)) return Fail(error);
  PrintProject(project);
  return std::fflush(stdout) == 0 ? 0 : 2;
}

// rootDir is a copy because --root may replace it.
int AddPath(int argc, char** argv, std::string rootDir) {
  std::string option;
  bool front = false;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // With both --include and --lib given, the last one counts.
    if (arg == "--include")
      option = "IncludePath";
    else if (arg == "--lib")
      option = "LibPath";
    else if (arg == "--front")
      front = true;
    else if (arg == "--root" && i + 1 < argc)
      rootDir = argv[++i];
    else if (!arg.empty() && arg[0] == '-')
      return Usage();
    else
      operands.push_back(arg);
  }
  if (option.empty() || operands.size() != 2) return Usage();
  const std::string folder = CommandLineFullName(operands[0]);
  if (!FolderFitsOption(folder)) return Fail(FolderDoesNotFitMessage(folder));
  std::string error;
  TProjectFile project;
  if (!project.Load(CommandLineFullName(operands[1]), error)) return Fail(error);
  std::string value = project.OptionValue(option);
  // Edits value in place. On false the text is still printed, but the project is not saved.
  if (!AddPathToOptionText(value, folder, project.FileName(), rootDir, front)) {
    PrintLine(value);
    return 1;
  }
  // The order matters: saving is tried only once the new value has been accepted, and error holds
  // the message of whichever step failed.
  if (!project.SetOptionValue(option, value, error) || !project.Save(error)) return Fail(error);
  PrintLine(value);
  return std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int RunProjectCommand(int argc, char** argv, const std::string& rootDir) {
  if (argc < 2) return Usage();
  const std::string verb = argv[1];
  if (verb == "show" && argc == 3 && argv[2][0] != '-') return Show(CommandLineFullName(argv[2]));
  // Shifted by one again, so add-path parses its arguments from index 1.
  if (verb == "add-path") return AddPath(argc - 1, argv + 1, rootDir);
  return Usage();
}
