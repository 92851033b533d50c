// `tarnwick partner` and `tarnwick bookmarks` on KLDExperts.ini in the configuration folder.
#include <gtest/gtest.h>

#include <fstream>

#include "CommandTestUtil.h"
#include "SysUtils.h"
#include "TempConfig.h"

namespace {

class PairsAndBookmarksCommandTest : public ::testing::Test {
protected:
  // Replaces the whole file. The stream is a temporary, so it is closed, and its text written out,
  // before the next statement runs the command. Binary mode keeps line ends as given.
  void WriteIni(const std::string& text) const {
    std::ofstream(Config.Path() + "/KLDExperts.ini", std::ios::binary) << text;
  }
  TTempConfig Config;
  TTempFolder Dir;
};

}  // namespace

TEST_F(PairsAndBookmarksCommandTest, PartnerBesideElseRemembered) {
  Dir.Write("src/Unit1.cpp");
  Dir.Write("src/UNIT1.H");
  Dir.Write("src/Lone.cpp");
  Dir.Write("inc/Lone.hpp");
  Dir.Write("src/gone.cpp");
  // The pairs are stored in lower case, while the expected output has the names as they are on
  // disk, such as Lone.hpp. The file gone.h is named here but not written.
  WriteIni("[CPP_H_ACCORDANCES]\r\n" + LowerCase(Dir / "src/lone.cpp=" + Dir / "inc/lone.hpp") + "\r\n" +
           LowerCase(Dir / "src/gone.cpp=" + Dir / "inc/gone.h") + "\r\n");
  struct TCase {
    std::vector<std::string> Args;
    int Exit;
    std::string Out;
  } cases[] = {
      {{"partner", "Unit1.cpp"}, 0, Dir / "src/UNIT1.H\n"},  // relative to the current folder
      {{"partner", Dir / "src/Lone.cpp"}, 0, Dir / "inc/Lone.hpp\n"},
      {{"partner", Dir / "inc/Lone.hpp"}, 0, Dir / "src/Lone.cpp\n"},
      {{"partner", Dir / "src/gone.cpp"}, 1, ""},  // the remembered header went
      {{"partner", Dir / "src/readme.txt"}, 1, ""},
      {{"partner"}, 2, ""},
      {{"partner", "a.cpp", "b.cpp"}, 2, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args.back());
    // Running inside src is what lets the bare name Unit1.cpp be found.
    const TCommandResult r = RunTarnwick(c.Args, Dir / "src");
    EXPECT_EQ(r.ExitCode, c.Exit) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
}

TEST_F(PairsAndBookmarksCommandTest, BookmarksOfAFolderInListOrder) {
  WriteIni("[/p.BookMarks]\n12/p/b.cpp=12|  int b;\n3/p/B.cpp=3|x|y\n7/p/a.h=7\n0/p/z.cpp=0|skipped\n"
           "[/q.BookMarks]\n1/q/c.cpp=1|other\n");
  TCommandResult r = RunTarnwick({"bookmarks", "/p"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "/p/a.h:7:7\n/p/B.cpp:3:x|y\n/p/b.cpp:12:  int b;\n");
  EXPECT_EQ(RunTarnwick({"bookmarks", "/p/"}).ExitCode, 1) << "the folder as given names the section";
  EXPECT_EQ(RunTarnwick({"bookmarks"}).ExitCode, 2);
}
