// `tarnwick find`: arguments, output format and exit status, run through the command function.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "FindCommand.h"
#include "TempConfig.h"

namespace {

// Calls RunFindCommand inside the test process while descriptors 1 and 2 point at files, then
// compares the returned status and both texts with exact expectations. The fixture writes a small
// folder anew for each test; RunFind builds the argument array and captures what is printed, and
// SortedLines frees the comparison from the order in which hits come. The descriptors belong to
// the whole process, so one RunFind has to end before another begins.
struct TCommandResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the command with standard output and error sent to files.
TCommandResult RunFind(std::vector<std::string> args) {
  TTempFolder capture;
  args.insert(args.begin(), "find");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not grow or change from here until
  // the command returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Text already buffered for the real output would otherwise be written into the capture files.
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = dup(1), savedErr = dup(2);
  const int out = open((capture / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open((capture / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out, 1);
  dup2(err, 2);
  TCommandResult result;
  result.Status = RunFindCommand(static_cast<int>(args.size()), argv.data());
  // Flushed while 1 and 2 still lead to the files; buffered output would otherwise reach the
  // restored descriptors and be missing from the result.
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  for (const int fd : {out, err, savedOut, savedErr}) close(fd);
  result.Out = ReadAll(capture / "out");
  result.Err = ReadAll(capture / "err");
  return result;
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

class FindCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFolder.Write("a.cpp", "int main() {\r\n  return Foo;\r\n}\n");
    FFolder.Write("sub/b.h", "int foo_bar;\nfoo\n");
    FFolder.Write("sub/-dash.pas", "-x here\n");
    // Holds the pattern but appears in no expected list, so a search that took in this kind of
    // file would fail the tests.
    FFolder.Write("notes.txt", "foo\n");
  }
  std::string Root() const { return FFolder.Path(); }
  TTempFolder FFolder;
};

TEST_F(FindCommandTest, PrintsPathLineAndText) {
  const TCommandResult result = RunFind({"foo", Root()});
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(SortedLines(result.Out),
            (std::vector<std::string>{Root() + "/sub/b.h:1:int foo_bar;", Root() + "/sub/b.h:2:foo"}));
  EXPECT_EQ(result.Err, "");
}

TEST_F(FindCommandTest, OptionsSelectCaseWordsKindsAndMask) {
  // With -w the line "int foo_bar;" drops out, because the underscore continues the word after
  // "foo". The "--" case makes "-x" the pattern instead of an option.
  struct TCase {
    std::vector<std::string> Options;
    std::string Pattern;
    // Has to be listed in byte order, since it is compared with sorted output without being sorted
    // itself.
    std::vector<std::string> Expected;  // below the root
  } cases[] = {
      {{"-i"}, "foo", {"/a.cpp:2:  return Foo;", "/sub/b.h:1:int foo_bar;", "/sub/b.h:2:foo"}},
      {{"-i", "-w"}, "foo", {"/a.cpp:2:  return Foo;", "/sub/b.h:2:foo"}},
      {{"-iw"}, "FOO", {"/a.cpp:2:  return Foo;", "/sub/b.h:2:foo"}},
      {{"--filter", "4"}, "int", {"/a.cpp:1:int main() {"}},
      {{"--filter=8"}, "int", {"/sub/b.h:1:int foo_bar;"}},
      {{"--mask", "b*"}, "int", {"/sub/b.h:1:int foo_bar;"}},
      {{"--"}, "-x", {"/sub/-dash.pas:1:-x here"}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = c.Options;
    args.push_back(c.Pattern);
    args.push_back(Root());
    const TCommandResult result = RunFind(args);
    std::vector<std::string> expected;
    for (const std::string& line : c.Expected) expected.push_back(Root() + line);
    EXPECT_EQ(result.Status, 0) << c.Pattern;
    EXPECT_EQ(SortedLines(result.Out), expected) << ::testing::PrintToString(c.Options);
  }
}

TEST_F(FindCommandTest, FolderIsPrintedAsGiven) {
  // The slash at the end of the folder must not be doubled in the printed path. Only one line
  // matches as a whole word, so the raw output can be compared unsorted.
  const TCommandResult result = RunFind({"-w", "foo", Root() + "/sub/"});
  EXPECT_EQ(result.Out, Root() + "/sub/b.h:2:foo\n");
}

TEST_F(FindCommandTest, ExitStatusForMissesAndBadArguments) {
  // Status 1 with no message means a valid search without hits; 2 goes with a message for
  // arguments that are refused. Standard output stays empty in both.
  struct TCase {
    std::vector<std::string> Args;
    int Status;
    std::string Err;
  } cases[] = {
      {{"absent", Root()}, 1, ""},
      {{"foo", Root() + "/a.cpp"}, 2, "tarnwick: not a folder: " + Root() + "/a.cpp\n"},
      {{"foo", Root() + "/missing"}, 2, "tarnwick: not a folder: " + Root() + "/missing\n"},
      {{"", Root()}, 2, "tarnwick: empty pattern\n"},
      {{"foo\nbar", Root()}, 2, "tarnwick: the pattern holds a line end\n"},
      {{"foo\r", Root()}, 2, "tarnwick: the pattern holds a line end\n"},
      {{"foo"}, 2, std::string("usage: ") + FindCommandUsage + "\n"},
      {{"foo", Root(), "extra"}, 2, std::string("usage: ") + FindCommandUsage + "\n"},
      {{"-x", "foo", Root()}, 2, std::string("usage: ") + FindCommandUsage + "\n"},
      {{"--filter", "many", "foo", Root()}, 2, std::string("usage: ") + FindCommandUsage + "\n"},
  };
  for (const TCase& c : cases) {
    const TCommandResult result = RunFind(c.Args);
    EXPECT_EQ(result.Status, c.Status) << ::testing::PrintToString(c.Args);
    EXPECT_EQ(result.Out, "") << ::testing::PrintToString(c.Args);
    EXPECT_EQ(result.Err, c.Err) << ::testing::PrintToString(c.Args);
  }
}

// Far more hits than one drain of the queue takes: every one is printed, the last included.
TEST_F(FindCommandTest, EveryHitIsPrinted) {
  std::string text;
  for (int line = 1; line <= 50000; ++line) text += "hit " + std::to_string(line) + "\n";
  FFolder.Write("sub/many.h", text);
  const TCommandResult result = RunFind({"hit", Root() + "/sub"});
  EXPECT_EQ(result.Status, 0);
  const std::vector<std::string> lines = SortedLines(result.Out);
  ASSERT_EQ(lines.size(), 50000u);
  EXPECT_NE(result.Out.find(Root() + "/sub/many.h:50000:hit 50000\n"), std::string::npos);
}

}  // namespace
