// The dispatch of the subcommands that need no window.
#include "HeadlessCommands.h"

#include <cstdio>
#include <string>

#include "BookmarksCommand.h"
#include "FindCommand.h"
#include "FormCommand.h"
#include "IdeInstall.h"
#include "IncludeCommand.h"
#include "PartnerCommand.h"
#include "ProjectCommand.h"
#include "SettingsKeys.h"
#include "StatCommand.h"
#include "TreeCommand.h"
#include "WindowCommand.h"

namespace {

// Builds the help from the usage strings of the subcommands, so each synopsis printed through a %s
// is the same text that its command shows on bad arguments. The help lookup, register and show
// lines are the exception: they are spelled out in the text and have to be kept in step with
// HelpCommandUsage by hand.
void PrintHelp() {
  // The pieces form one format string with eleven %s: the version first, then ten usage strings in
  // the order of the paragraphs. A new paragraph with a %s needs its argument at the same place in
  // the list, or the later synopses move to the wrong descriptions. A literal percent sign in the
  // text must be written twice.
  std::printf(
      "tarnwick %s: a browser for C++Builder and Delphi source trees\n"
      "\n"
      "usage:\n"
      "  %s\n"
      "      Opens the window on FOLDER (default: the last start folder). --screenshot\n"
      "      writes a picture of the window once the tree is filled, then closes it.\n"
      "  %s\n"
      "      Scans FOLDER and prints the tree as the window shows it: one item a line, two\n"
      "      blanks a level, the item's image number and its name (\" [ro]\" after a\n"
      "      read-only file).\n"
      "      --filter BITS  kinds shown: 1 project groups, 2 projects, 4 C/C++ sources,\n"
      "                     8 headers, 16 packages, 32 Delphi units (default 63)\n"
      "      --mask TEXT    filename mask, applied as \"Use filename filter\" applies it\n"
      "  %s\n"
      "      Scans FOLDER as tree does, then searches every shown file for PATTERN and\n"
      "      prints PATH:LINE:TEXT for the first hit of each line. -i ignores letter case,\n"
      "      -w finds whole words only. Exit status 0 with hits, 1 without, 2 on errors.\n"
      "  %s\n"
      "      Scans FOLDER as tree does and prints the statistic of its whole tree as\n"
      "      \"Folder Statistic...\" counts it: folders, supported files and each kind.\n"
      "      --filter and --mask are checked as tree checks them and change no count.\n"
      "  %s\n"
      "      Loads the form file FILE as \"View Module's Form\" does and prints each\n"
      "      component (\"Name: Class\", \" (draft)\" for an unknown class) with its event\n"
      "      bindings; --to-text prints FILE in the text representation, --to-binary writes\n"
      "      it to OUT in the binary one; --render writes a PNG picture of the draft's\n"
      "      client area (at the file's client size, or WIDTHxHEIGHT) to OUT.png.\n"
      "      Exit status 0, 2 on errors.\n"
      "  %s\n"
      "      Prints the file that \"Togle source/header \" shows for PATH, without asking:\n"
      "      a partner beside it, else the remembered pair. Exit status 0 when printed, 1\n"
      "      when there is none, 2 on errors.\n"
      "  %s\n"
      "      Prints the bookmarks stored for start folder FOLDER (as given), one a line as\n"
      "      PATH:LINE:TEXT. Exit status 0 with bookmarks, 1 without.\n"
      "  tarnwick help lookup [--file COLLECTION] WORD\n"
      "      Looks WORD up as \"MSDN Help\" does, in COLLECTION (a .qch or .qhc file) or\n"
      "      the registered developer collection, and prints each topic it would show:\n"
      "      TITLE<TAB>URL a line. Exit status 0 with topics, 1 without (the index would\n"
      "      show), 2 without a readable collection.\n"
      "  tarnwick help register FILE [--title TITLE]\n"
      "      Registers FILE as the developer help collection (HKEY_LOCAL_MACHINE).\n"
      "  tarnwick help show\n"
      "      Prints the registered collection: File=, Title= and Available= lines.\n"
      "  %s\n"
      "      Reads a project group (.bpg), project (.bpr) or package (.bpk) as the IDE host\n"
      "      does and prints per project its path, its files (indented) and the lines\n"
      "      IncludePath=VALUE and LibPath=VALUE, paths in '/' form; a group's missing\n"
      "      projects are marked \"(missing)\". Exit status 0, 2 when FILE is no project.\n"
      "  %s\n"
      "      Adds FOLDER to the include (--include) or library (--lib) search path of\n"
      "      PROJECT as \"Add path\" does, relative to the project, first with --front,\n"
      "      paths under DIR (default: the IDE's install folder) as $(BCB) paths; saves the\n"
      "      project and prints the new option. Exit status 0 changed, 1 already there\n"
      "      (nothing written), 2 on errors.\n"
      "  %s\n"
      "      Prints the include directive \"Copy #inclde<...> to clipboard\" copies for\n"
      "      HEADER, with PROJECT as the active project. Exit status 0, 2 on errors.\n"
      "  tarnwick --help     this text\n"
      "  tarnwick --version  the version\n",
      TARNWICK_VERSION, WindowCommandUsage, TreeCommandUsage, FindCommandUsage, StatCommandUsage,
      FormCommandUsage, PartnerCommandUsage, BookmarksCommandUsage, ProjectShowUsage,
      ProjectAddPathUsage, IncludeCommandUsage);
}

// The IDE's install folder as the window reads it; empty when it is not registered.
std::string IdeRootDir() { return ReadIdeRootDir(SettingsKeys::DefaultIdeVersion).value_or(""); }

// KLDExperts.ini where the window keeps it.
std::string ExpertsIniPath() { return DefaultExpertsIniPath(IdeRootDir()); }

}  // namespace

// Matches the first argument exactly, with no abbreviations and no regard for the rest of the
// line. A subcommand's own status is passed through unchanged, so a caller can tell "handled,
// status 0" from "not handled" only by whether the optional holds a value, not by the number in
// it.
std::optional<int> RunHeadlessCommand(int argc, char** argv) {
  // Must come before argv[1] is read: without arguments that pointer is null, and a std::string
  // can't be made from it.
  if (argc < 2) return std::nullopt;
  const std::string command = argv[1];
  // Arguments after --help are ignored, as they are after --version.
  if (command == "--help" || command == "-h") {
    PrintHelp();
    return 0;
  }
  if (command == "--version") {
    std::printf("tarnwick %s\n", TARNWICK_VERSION);
    return 0;
  }
  // Each subcommand gets the list moved on by one, so its own name stands where a program name
  // would. For "tarnwick find -i foo src", argc 5 becomes 4 and argv[1] is "-i". The parsers rely
  // on this: they start at index 1, and SingleOperand expects a count of exactly 2.
  if (command == "tree") return RunTreeCommand(argc - 1, argv + 1);
  if (command == "find") return RunFindCommand(argc - 1, argv + 1);
  if (command == "stat") return RunStatCommand(argc - 1, argv + 1);
  // The ini path is worked out inside the branch, so the install folder is looked up only for the
  // commands that need it. partner and bookmarks get the same file.
  if (command == "partner") return RunPartnerCommand(argc - 1, argv + 1, ExpertsIniPath());
  if (command == "bookmarks") return RunBookmarksCommand(argc - 1, argv + 1, ExpertsIniPath());
  // The folder passed here is only a default, which add-path replaces when --root is given. It may
  // be empty when no IDE is registered.
  if (command == "project") return RunProjectCommand(argc - 1, argv + 1, IdeRootDir());
  if (command == "include") return RunIncludeCommand(argc - 1, argv + 1);
  // form and help also end here although the help text describes them, since no branch above
  // matches them. The caller has to handle the empty result; it is not an error and nothing has
  // been printed.
  return std::nullopt;
}
