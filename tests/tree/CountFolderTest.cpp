/*
 * Checks the totals CountFolder adds up for a tree, once for trees scanned from temporary folders
 * and once for a tree built by hand. Listed turns the counters into a vector, so each case
 * compares all ten numbers at once, in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountFolder.h"
#include "HeadlessScan.h"
#include "TempConfig.h"

namespace {

// Counters in the order the statistic lists them, total included.
std::vector<std::int64_t> Listed(const TFolderCounters& c) {
  return {c.Folders,  c.TotalSupportedFiles(), c.ProjectGroups, c.Projects,      c.Packages,
          c.CppSources, c.CppForms,            c.Headers,       c.PascalSources, c.PascalForms};
}

}  // namespace

// Forms count towards the total although they have no node: in the first case 1 project, 2
// sources, 1 form and 1 header make 5, and readme.txt adds nothing. The folder itself is not
// counted, only those below it.
TEST(CountFolder, CountsTheWholeModelWhateverTheFilters) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    int filter;
    std::vector<std::int64_t> counts;
  } cases[] = {
      {"one project, two sources of which one has a form, a header",
       {"p/Project1.bpr", "p/Unit1.cpp", "p/Unit1.dfm", "p/Unit2.cpp", "p/Unit2.h", "p/readme.txt"},
       63, {1, 5, 0, 1, 0, 2, 1, 1, 0, 0}},
      {"hidden kinds count too", {"a.bpg", "b.bpk", "c.h", "d.hpp", "e.c"}, 0, {0, 5, 1, 0, 1, 1, 0, 2, 0, 0}},
      {"Unit1.CPP with a form beside it has none", {"Unit1.CPP", "Unit1.dfm"}, 63, {0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"a Delphi form", {"x/Form.PAS", "x/Form.dfm", "x/Other.pas"}, 32, {1, 3, 0, 0, 0, 0, 0, 0, 2, 1}},
      {"dot folders and empty ones", {".svn/a.h", ".git/x/y.txt", "...", "e/"}, 63, {5, 1, 0, 0, 0, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    TTempFolder dir;
    for (const std::string& file : c.files) {
      if (file.back() == '/' || file == "...")
        dir.MakeDir(file);
      else
        dir.Write(file, "x");
    }
    THeadlessTree tree;
    ASSERT_TRUE(ScanHeadless(dir.Path(), c.filter, "", tree)) << c.name;
    TFolderCounters counters;
    CountFolder(*tree.Root, counters);
    EXPECT_EQ(Listed(counters), c.counts) << c.name;
  }
}

// Counting starts at a, so neither a itself nor top.h beside it is included. There is no form on
// disk: deep.cpp counts as a source and a form through its image alone, hence the total of 2 below
// 2000 nested folders.
TEST(CountFolder, CountsBelowTheNodeOnly) {
  TFileTreeNode root;
  TFileTreeNode* a = TFileTreeNode::AddNode(&root, "a", fkFolder, false, imgFolderClosed);
  TFileTreeNode::AddNode(&root, "top.h", fkHeader, false, imgHeader);
  TFileTreeNode* level = a;
  for (int i = 0; i < 2000; ++i) level = TFileTreeNode::AddNode(level, "d", fkFolder, false, imgFolderClosed);
  TFileTreeNode::AddNode(level, "deep.cpp", fkCppSource, true, imgCppSourceWithForm);
  TFolderCounters counters;
  CountFolder(*a, counters);
  EXPECT_EQ(Listed(counters), (std::vector<std::int64_t>{2000, 2, 0, 0, 0, 1, 1, 0, 0, 0}));
}
