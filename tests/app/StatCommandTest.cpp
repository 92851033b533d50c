/*
 * Runs the stat subcommand on small trees in a temporary folder, which is also the working folder,
 * so relative names can be passed. Good input must give the whole report exactly; bad input must
 * give exit code 2, a message on standard error and nothing on standard output.
 */
#include <gtest/gtest.h>

#include "CommandTestUtil.h"
#include "TempConfig.h"

TEST(StatCommand, PrintsTheRootsStatistic) {
  TTempFolder dir;
  // Five files count as supported: one project, two sources, one form and one header. The text
  // file is left out, and the one folder counted is sub, not the root.
  for (const char* file : {"my tree/Project1.bpr", "my tree/Unit1.cpp", "my tree/Unit1.dfm",
                           "my tree/sub/Unit2.cpp", "my tree/sub/Unit2.h", "my tree/notes.txt"})
    dir.Write(file, "x");
  const char* expected =
      "Folder \"my tree/\" statistic:\n"
      "Total Folders: 1\n"
      "Total supported files: 5\n"
      "Projects groups: 0\n"
      "Projects: 1\n"
      "Packages projects: 0\n"
      "C/C++ source files: 2\n"
      "C++ forms: 1\n"
      "Header files: 1\n"
      "Delphi source files: 0\n"
      "Delphi forms: 0\n";
  // A filter of 0 and a mask matching none of these names still give the same report, so the
  // options are accepted without narrowing the counts.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"stat", "my tree/"}, {"stat", "--filter", "0", "--mask", "x*", "my tree/"}}) {
    const TCommandResult r = RunTarnwick(args, dir.Path());
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, expected) << args.size();
  }
}

TEST(StatCommand, BadArgumentsExitWithTwo) {
  TTempFolder dir;
  dir.Write("file.txt");
  dir.MakeDir("t");
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"stat"}, "usage: tarnwick stat"},
      {{"stat", "t", "t"}, "usage: tarnwick stat"},
      {{"stat", "--filter", "many", "t"}, "usage: tarnwick stat"},
      {{"stat", "--mask"}, "usage: tarnwick stat"},
      {{"stat", "-x", "t"}, "usage: tarnwick stat"},
      {{"stat", "missing"}, "tarnwick: not a folder: missing\n"},
      {{"stat", "file.txt"}, "tarnwick: not a folder: file.txt\n"},
  };
  for (const Case& c : cases) {
    const TCommandResult r = RunTarnwick(c.args, dir.Path());
    EXPECT_EQ(r.ExitCode, 2) << c.args.back();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.Err.rfind(c.err, 0), 0u) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
  EXPECT_NE(RunTarnwick({"--help"}).Out.find("tarnwick stat [--filter BITS] [--mask TEXT] FOLDER"),
            std::string::npos);
}
