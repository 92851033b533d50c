/*
 * Checks the path, trimming, case and comparison functions with tables of inputs and expected
 * results. Paths use '/' as the delimiter. Case changes apply to ASCII letters, and bytes above
 * 127 pass through as text. The comparisons share one order, in which letters are compared
 * ignoring case first and a case difference only breaks a tie.
 */
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct TPathCase {
  const char* Path;
  const char* Ext;
  const char* WithDfm;  // ChangeFileExt(Path, ".dfm")
  const char* Name;
  const char* Folder;
};

TEST(SysUtilsTest, PathParts) {
  // Only a dot after the last '/' starts an extension, so a/b.c/d has none. A leading dot counts,
  // which makes .bashrc all extension and its changed form just .dfm.
  const TPathCase cases[] = {
      {"Unit1.cpp", ".cpp", "Unit1.dfm", "Unit1.cpp", ""},
      {"/src/Unit1.CPP", ".CPP", "/src/Unit1.dfm", "Unit1.CPP", "/src/"},
      {"a/b.c/d", "", "a/b.c/d.dfm", "d", "a/b.c/"},
      {".bashrc", ".bashrc", ".dfm", ".bashrc", ""},
      {"x/archive.tar.gz", ".gz", "x/archive.tar.dfm", "archive.tar.gz", "x/"},
      {"name.", ".", "name.dfm", "name.", ""},
      {"/src/", "", "/src/.dfm", "", "/src/"},
      {"", "", ".dfm", "", ""},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(ExtractFileExt(c.Path), c.Ext);
    EXPECT_EQ(ChangeFileExt(c.Path, ".dfm"), c.WithDfm);
    EXPECT_EQ(ExtractFileName(c.Path), c.Name);
    EXPECT_EQ(ExtractFilePath(c.Path), c.Folder);
  }
  // An empty extension removes the dot as well.
  EXPECT_EQ(ChangeFileExt("a/Unit1.cpp", ""), "a/Unit1");
}

TEST(SysUtilsTest, TrailingDelimiters) {
  EXPECT_EQ(IncludeTrailingPathDelimiter("/src"), "/src/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/src/"), "/src/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/src/"), "/src");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/src"), "/src");
  // The root keeps its delimiter: "" would name the current folder instead.
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(SysUtilsTest, TrimAndCase) {
  EXPECT_EQ(Trim(" \t C:/Src \r\n"), "C:/Src");
  // Control characters are trimmed like blanks, so this text becomes empty.
  EXPECT_EQ(Trim("\x01\x1f"), "");
  EXPECT_EQ(Trim("\xe4x\xe4"), "\xe4x\xe4");  // bytes above 127 are text
  EXPECT_EQ(LowerCase("Unit1.CPP \xC4"), "unit1.cpp \xC4");
  EXPECT_EQ(UpperCase("Unit1.cpp \xe4"), "UNIT1.CPP \xe4");
}

// Reduces a comparison result to -1, 0 or 1, so the tests do not depend on its size.
int Sign(int value) { return (value > 0) - (value < 0); }

struct TCompareCase {
  const char* A;
  const char* B;
  int Text;  // sign of AnsiCompareText
  int Str;   // sign of AnsiCompareStr
};

TEST(SysUtilsTest, Comparisons) {
  // In "aB" against "Ab" the letters are equal, so AnsiCompareText gives 0; AnsiCompareStr then
  // decides at the first letter, where lower case comes first, and gives -1.
  const TCompareCase cases[] = {
      {"abc", "abc", 0, 0},
      {"ABC", "abc", 0, 1},
      {"b.cpp", "B.cpp", 0, -1},
      {"B.cpp", "a.h", 1, 1},       // letters first, case second
      {"_a", "aa", -1, -1},         // '_' sorts before letters
      {"_a", "Aa", -1, -1},
      {"Zeta", "alpha", 1, 1},
      {"ab", "abc", -1, -1},
      {"", "a", -1, -1},
      {"a\xe4", "a\x7f", 1, 1},     // bytes above 127 as unsigned
      {"aB", "Ab", 0, -1},          // the first case difference decides
      {"UNIT1.H", "Unit1.h", 0, 1},
  };
  for (const TCompareCase& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " vs " + c.B);
    EXPECT_EQ(Sign(AnsiCompareText(c.A, c.B)), c.Text);
    // Swapping the arguments must flip the sign, which sorting relies on.
    EXPECT_EQ(Sign(AnsiCompareText(c.B, c.A)), -c.Text);
    EXPECT_EQ(Sign(AnsiCompareStr(c.A, c.B)), c.Str);
    EXPECT_EQ(Sign(AnsiCompareStr(c.B, c.A)), -c.Str);
    EXPECT_EQ(SameText(c.A, c.B), c.Text == 0);
  }
}

TEST(SysUtilsTest, SortOrderOfNames) {
  std::vector<std::string> names = {"B.cpp", "a.h", "_private.h", "b.cpp", "Zeta.h", "alpha.h", "1.c"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AnsiCompareStr(a, b) < 0; });
  const std::vector<std::string> expected = {"1.c",    "_private.h", "a.h",   "alpha.h",
                                             "b.cpp", "B.cpp",      "Zeta.h"};
  EXPECT_EQ(names, expected);
}

TEST(SysUtilsTest, ExtractRelativePath) {
  // Columns are base, target and expected result. Whatever follows the base's last '/' is ignored,
  // so App.bpr does not count as a folder. Folder names match ignoring case. "/Work/App" without a
  // final '/' is an entry App inside /Work, hence ../App.
  const char* cases[][3] = {
      {"/Work/App/", "/Work/Lib/Inc", "../Lib/Inc"},
      {"/Work/App/App.bpr", "/work/app/Unit1.cpp", "Unit1.cpp"},
      {"/Work/App/", "/Work/App/", ""},
      {"/Work/App/", "/Work/App", "../App"},
      {"/Work/App/", "/Other", "../../Other"},
      {"/", "/Work/x.h", "Work/x.h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[1]);
    EXPECT_EQ(ExtractRelativePath(c[0], c[1]), c[2]);
  }
}

}  // namespace
