/*
 * Checks which directory entries get a tree node, and with which kind, image and read-only mark.
 * ClassifyEntry asks a callback whether a form exists, so a set of names stands in for the disk.
 */
#include <gtest/gtest.h>

#include <set>

#include "ClassifyEntry.h"

TEST(ClassifyEntry, KindsImagesAndFormMarks) {
  struct Case {
    const char* name;
    bool isDirectory;
    bool hasNode;
    TFileKind kind;
    int image;
  } cases[] = {
      {"Unit1.cpp", false, true, fkCppSource, 7},   // form beside, lower-case ".cpp"
      {"Unit1.CPP", false, true, fkCppSource, 3},   // form beside, but not ".cpp"
      {"Main.c", false, true, fkCppSource, 3},      // ".c" never gets the mark
      {"Form.PAS", false, true, fkPascalSource, 9}, // any case for a Delphi unit
      {"Plain.pas", false, true, fkPascalSource, 8},
      {"Alone.cpp", false, true, fkCppSource, 3},
      {"Project1.BPR", false, true, fkProject, 2},
      {"All.bpg", false, true, fkProjectGroup, 5},
      {"Pkg.Bpk", false, true, fkPackage, 6},
      {"a.h", false, true, fkHeader, 4},
      {"a.HPP", false, true, fkHeader, 4},
      {"readme.txt", false, false, fkFolder, 0},
      {"Makefile", false, false, fkFolder, 0},
      {"Unit1.dfm", false, false, fkFolder, 0},
      {"x.cpp.bak", false, false, fkFolder, 0},
      {"...", true, true, fkFolder, 0},
      {".svn", true, true, fkFolder, 0},
      {"src.cpp", true, true, fkFolder, 0},  // a folder whatever its name
      {".", true, false, fkFolder, 0},
      {"..", true, false, fkFolder, 0},
  };
  // Main.dfm is listed so that Main.c goes without the mark because of its extension and not for
  // want of a form.
  const std::set<std::string> forms = {"Unit1.dfm", "Main.dfm", "Form.dfm"};
  for (const Case& c : cases) {
    auto formExists = [&](const std::string& name) { return forms.count(name) > 0; };
    const auto cls = ClassifyEntry(TDirEntry{c.name, c.isDirectory, false}, formExists);
    ASSERT_EQ(cls.has_value(), c.hasNode) << c.name;
    // Without a node there is nothing to compare; fkFolder and 0 in those rows are only fillers.
    if (!cls) continue;
    EXPECT_EQ(cls->Kind, c.kind) << c.name;
    EXPECT_EQ(cls->ImageIndex, c.image) << c.name;
  }
}

// The results are dereferenced unchecked, which relies on headers and ordinary folders getting a
// node, as the table above requires.
TEST(ClassifyEntry, ReadOnlyOnlyForFiles) {
  auto none = [](const std::string&) { return false; };
  EXPECT_TRUE(ClassifyEntry(TDirEntry{"a.h", false, true}, none)->ReadOnly);
  EXPECT_FALSE(ClassifyEntry(TDirEntry{"a.h", false, false}, none)->ReadOnly);
  EXPECT_FALSE(ClassifyEntry(TDirEntry{"dir", true, true}, none)->ReadOnly);
}
