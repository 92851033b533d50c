/*
 * Checks how a path list takes in a semicolon-separated option, adds one folder and writes the
 * option back. The table test parses, adds and composes in that order on a new list per row,
 * because AddPath compares its path with the entries ParseOption left behind. The later tests pin
 * down the parser alone and the text helpers for delimiters, comparison and relative paths. Paths
 * are plain text here, so no test creates a folder.
 */
#include "BCBPathList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Root is what $(BCB) stands for and Base is the folder that Path is made relative to; an empty
// text switches either off. Changed is the answer expected from both AddPath and ListChanged.
struct TAddCase {
  const char* Name;
  const char* Root;
  const char* Option;
  const char* Path;
  const char* Base;
  bool Front;
  bool Changed;
  const char* Composed;
};

TEST(BCBPathListTest, AddPathAndComposeOption) {
  const TAddCase cases[] = {
      {"relative form present", "", "../Lib;/Other", "/Work/Lib", "/Work/App/", false, false,
       "../Lib;/Other"},
      {"appended relative", "", "../Lib;/Other", "/Share/Inc", "/Work/App/", false, true,
       "../Lib;/Other;../../Share/Inc"},
      {"front", "", "../Lib;/Other", "/Share/Inc", "/Work/App/", true, true,
       "../../Share/Inc;../Lib;/Other"},
      {"trailing delimiter", "", "../Lib/", "/Work/Lib", "/Work/App/", false, false, "../Lib/"},
      {"letter case", "", "../LIB", "/Work/Lib", "/Work/App/", false, false, "../LIB"},
      {"as given, no base", "", "/Work/Lib", " /work/lib ", "", false, false, "/Work/Lib"},
      {"blanks around an entry", "", "/x; ../Lib", "/Work/Lib", "/Work/App/", false, true,
       "/x; ../Lib;../Lib"},
      {"$(BCB) entry holds the folder", "/opt/cb6", "$(BCB)/Include", "/opt/cb6/Include",
       "/Work/App/", false, false, "$(BCB)/Include"},
      {"$(BCB) with a trailing root delimiter", "/opt/cb6/", "$(BCB)/Include/",
       "/opt/cb6/include", "", false, false, "$(BCB)/Include/"},
      {"$(BCB) out", "/opt/cb6", "/opt/cb6/Include", "/opt/cb6/Lib", "", false, true,
       "$(BCB)/Include;$(BCB)/Lib"},
      {"only a whole root compresses", "/opt/cb6/", "/opt/cb6x/inc;/OPT/CB6;/opt/cb6/lib",
       "/opt/cb6/lib", "", false, false, "/opt/cb6x/inc;$(BCB);$(BCB)/lib"},
      {"empty root compresses nothing", "", "/opt/cb6/Include;$(BCB)/Lib", "/x/Lib", "/x/", false,
       true, "/opt/cb6/Include;$(BCB)/Lib;Lib"},
      {"$(BCB) with an empty root compared as written", "", "$(BCB)/Lib", "/opt/cb6/Lib", "",
       false, true, "$(BCB)/Lib;/opt/cb6/Lib"},
      {"empty entries kept", "", "a;;b", "/w/c", "/w/", false, true, "a;;b;c"},
      {"leading empty entry", "", ";a", "/w/c", "/w/", false, true, ";a;c"},
      {"trailing separator dropped", "", "a;b;", "/w/a", "/w/", false, false, "a;b"},
      {"blank option", "", "   ", "/w/App/Lib", "/w/App/", false, true, "Lib"},
      {"own folder", "", "Lib", "/w/App/", "/w/App/", false, true, "Lib;."},
      {"own folder present", "", ".;Lib", "/w/App/", "/w/App/", false, false, ".;Lib"},
      {"duplicates kept", "", "theme;theme;../;..", "/w/App/Inc", "/w/App/", false, true,
       "theme;theme;../;..;Inc"},
      {"blanks, quotes and ampersand", "", "my \"inc\"", "/w/A & B", "/w/App/", false, true,
       "my \"inc\";../A & B"},
  };
  for (const TAddCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCBCBPathList list(c.Root);
    list.ParseOption(c.Option);
    EXPECT_EQ(list.AddPath(c.Path, c.Base, c.Front), c.Changed);
    // The flag speaks of the added path alone: "a;b;" composes to "a;b" and /OPT/CB6 to $(BCB)
    // while it stays false.
    EXPECT_EQ(list.ListChanged(), c.Changed);
    EXPECT_EQ(list.ComposeOption(), c.Composed);
  }
}

TEST(BCBPathListTest, ParseOptionKeepsEntriesUntrimmed) {
  TCBCBPathList list("");
  list.ParseOption("  a ;; b;\t");
  // The option is trimmed as a whole and loses its last separator, but blanks beside inner
  // separators stay with their entries.
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"a ", "", " b"}));
  // A second parse replaces the earlier entries instead of adding to them.
  list.ParseOption("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(BCBPathListTest, TextHelpers) {
  EXPECT_EQ(StripBackslash("/a/"), "/a");
  EXPECT_EQ(StripBackslash("/a"), "/a");
  EXPECT_EQ(AddBackslash("/a"), "/a/");
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_TRUE(SamePathText("/a/", "/a"));
  // An empty text matches nothing, not even another empty one.
  EXPECT_FALSE(SamePathText("", ""));
  // Letter case counts here, although AddPath finds /Work/Lib in an entry "../LIB".
  EXPECT_FALSE(SamePathText("/A", "/a"));
  std::string path = "/Work/Lib/Inc";
  // The shared folder is matched whatever its case: /Work and /work are one, so a single step up
  // from App is enough.
  EXPECT_TRUE(RelativeToBase(path, "/work/App"));
  EXPECT_EQ(path, "../Lib/Inc");
  path = "/Work/App/";
  // The base itself has no relative form here; AddPath writes that case as ".".
  EXPECT_FALSE(RelativeToBase(path, "/Work/App"));
}

}  // namespace
