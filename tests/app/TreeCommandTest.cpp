/*
 * Runs the tree subcommand on a small fixture tree and compares its listing, in which each line
 * holds a number and a name, indented by two spaces per level. The cases cover the plain listing,
 * narrowing by filter and mask, and refusals with exit code 2. The remaining tests check the help
 * and version output, which need no folder.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "CommandTestUtil.h"
#include "TempConfig.h"

class TreeCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both b.cpp and C.CPP have a form beside them, yet the expected numbers differ: 7 for the
    // first, 3 for the second. The .dfm files get no line of their own.
    dir.Write("t/z/a.h");
    dir.Write("t/b.cpp");
    dir.Write("t/b.dfm");
    dir.Write("t/C.CPP");
    dir.Write("t/C.dfm");
    dir.Write("t/Unit1.pas");
  }
  TTempFolder dir;
};

TEST_F(TreeCommandTest, PrintsTheTreeWithTheFolderAsGiven) {
  const TCommandResult r = RunTarnwick({"tree", "t"}, dir.Path());
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  // Folders come before files, and the files are in order without regard to letter case: b.cpp,
  // C.CPP, Unit1.pas.
  EXPECT_EQ(r.Out, "0 t\n  0 z\n    4 a.h\n  7 b.cpp\n  3 C.CPP\n  8 Unit1.pas\n");
  EXPECT_EQ(RunTarnwick({"tree", "./t/"}, dir.Path()).Out.substr(0, 6), "0 ./t/");
}

// Filter bits add up: 0x24 is 32 + 4, and as 32 alone lists just Unit1.pas, b.cpp passes through
// the 4. Blanks around a mask are dropped, and a mask of blanks filters nothing. A folder left
// with no matching file disappears, but the root line stays even with filter 0.
TEST_F(TreeCommandTest, FilterAndMask) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"tree", "--filter", "8", "t"}, "0 t\n  0 z\n    4 a.h\n"},
      {{"tree", "--filter=32", "t"}, "0 t\n  8 Unit1.pas\n"},
      {{"tree", "--filter", "0x24", "--mask", " b*.cpp ", "t"}, "0 t\n  7 b.cpp\n"},
      {{"tree", "--mask", "   ", "t"}, "0 t\n  0 z\n    4 a.h\n  7 b.cpp\n  3 C.CPP\n  8 Unit1.pas\n"},
      {{"tree", "--mask", "C.CPP", "t"}, "0 t\n  3 C.CPP\n"},
      {{"tree", "--filter", "0", "t"}, "0 t\n"},
  };
  for (const Case& c : cases) {
    const TCommandResult r = RunTarnwick(c.args, dir.Path());
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out) << c.args[1];
  }
}

TEST_F(TreeCommandTest, ErrorsExitWithTwo) {
  // This folder exists, so the usage message for -odd comes from its leading dash and not from a
  // missing folder.
  dir.Write("-odd/x.h");
  dir.Write("file.txt");
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"tree", "missing"}, "tarnwick: not a folder: missing\n"},
      {{"tree", "file.txt"}, "tarnwick: not a folder: file.txt\n"},
      {{"tree"}, "usage: "},
      {{"tree", "a", "b"}, "usage: "},
      {{"tree", "--filter", "lots", "t"}, "usage: "},
      {{"tree", "--filter"}, "usage: "},
      {{"tree", "--bogus", "t"}, "usage: "},
      {{"tree", "-odd"}, "usage: "},
      {{"frobnicate"}, "tarnwick: not a folder: frobnicate"},
  };
  for (const Case& c : cases) {
    const TCommandResult r = RunTarnwick(c.args, dir.Path());
    EXPECT_EQ(r.ExitCode, 2) << c.args.back();
    EXPECT_EQ(r.Err.rfind(c.err, 0), 0u) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
  // After the double dash the same name is taken as a folder.
  EXPECT_EQ(RunTarnwick({"tree", "--", "-odd"}, dir.Path()).Out, "0 -odd\n  4 x.h\n");
}

TEST(TarnwickCommand, HelpAndVersion) {
  const TCommandResult help = RunTarnwick({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Out.find("tarnwick tree [--filter BITS] [--mask TEXT] FOLDER"), std::string::npos);
  const TCommandResult version = RunTarnwick({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out, std::string("tarnwick ") + TARNWICK_VERSION + "\n");
}

TEST(HelpText, DescribesEachSubcommandOnce) {
  const TCommandResult r = RunTarnwick({"--help"});
  EXPECT_EQ(r.ExitCode, 0);
  std::set<std::string> seen;
  std::istringstream lines(r.Out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      // The insert reports false for a line already in the set, so any text printed twice fails.
      // Blank lines are exempt, as they may separate sections.
      EXPECT_TRUE(seen.insert(line).second) << "repeated: " << line;
    }
  }
  for (const char* usage : {"  tarnwick tree ", "  tarnwick find ", "  tarnwick form "})
    EXPECT_NE(r.Out.find(usage), std::string::npos) << usage;
}
