// `tarnwick help` run as a script runs it.
#include <cstdlib>

#include "CommandTestUtil.h"
#include "HelpTestUtil.h"

namespace {

class HelpCommandTest : public HelpTest {};

// The exit code tells a script what happened: 0 when a topic was printed, 1 when the lookup ran
// but matched nothing, 2 when no collection could be used or the command line was wrong. Each
// topic found is one line of title, tab and address, so "twice" gives two lines.
TEST_F(HelpCommandTest, LookupPrintsTheTopicsAndTellsFoundNoneOrNoCollection) {
  const std::string fixture = HELP_FIXTURE;
  const struct {
    std::vector<std::string> Args;
    int Exit;
    std::string Out;
  } cases[] = {
      {{"help", "lookup", "--file", fixture, "twice"},
       0,
       "Printing\tqthelp://org.tarnwick.fixture/doc/print.html\n"
       "Links\tqthelp://org.tarnwick.fixture/doc/links.html\n"},
      {{"help", "lookup", "--file", fixture, "vector"}, 0, "std::vector\tqthelp://org.tarnwick.fixture/doc/vector.html\n"},
      {{"help", "lookup", "--file", fixture, "nowhere"}, 1, ""},
      {{"help", "lookup", "--file", fixture, "two\nlines"}, 1, ""},
      {{"help", "lookup", "--file", "/etc/passwd", "printf"}, 2, ""},
      {{"help", "lookup", "printf"}, 2, ""},  // nothing registered, no default
      {{"help", "lookup", "--file"}, 2, ""},
      {{"help", "lookup", "--bogus", "x"}, 2, ""},
      {{"help", "frobnicate"}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.back());
    const TCommandResult result = RunTarnwick(c.Args);
    EXPECT_EQ(result.ExitCode, c.Exit);
    EXPECT_EQ(result.Out, c.Out);
    // A script sees empty output for both 1 and 2, so a code of 2 must also explain itself on the
    // error stream.
    if (c.Exit == 2) {
      EXPECT_FALSE(result.Err.empty());
    }
  }
}

// The steps share one configuration folder, so their order matters. The lookup at the end names no
// --file and can find "single" just because the register step before it stored the fixture.
TEST_F(HelpCommandTest, RegisterWritesWhatShowAndLookupRead) {
  EXPECT_EQ(RunTarnwick({"help", "show"}).Out, "File=\nTitle=\nAvailable=0\n");
  EXPECT_EQ(RunTarnwick({"help", "register", "/etc/passwd"}).ExitCode, 2);
  ASSERT_EQ(RunTarnwick({"help", "register", HELP_FIXTURE, "--title", "Fixture"}).ExitCode, 0);
  EXPECT_EQ(RunTarnwick({"help", "show"}).Out,
            std::string("File=") + HELP_FIXTURE + "\nTitle=Fixture\nAvailable=1\n");
  const TCommandResult found = RunTarnwick({"help", "lookup", "single"});
  EXPECT_EQ(found.ExitCode, 0);
  EXPECT_EQ(found.Out, "Fixture start\tqthelp://org.tarnwick.fixture/doc/start.html#single\n");
}

}  // namespace
