/*
 * Checks how a model of file nodes becomes the rows of a tree under a kind filter and a name mask,
 * and how a path leads back to its row. The fixture's tests build the model by hand, place and
 * sort it, and compare the printed text, or look up paths among the rows just placed. The last two
 * tests go through the headless scan instead, one on real files and one with a worker that cannot
 * start.
 */
#include <gtest/gtest.h>

#include "PlainTreeItems.h"
#include "TempConfig.h"
#include "TreePopulation.h"
#include "TreeTestUtil.h"
#include "WorkerSlot.h"

namespace {

// A small model: /p with a project, a folder of headers only, an empty folder, a folder of
// empty folders, and a unit with its header.
class PopulationTest : public ::testing::Test {
protected:
  // Tests reach nodes by insertion order, so Child(1) must stay Inc and its Child(0) types.h. The
  // last number of each call is the one printed before the name, and true on types.h prints as
  // [ro].
  void SetUp() override {
    root.Name = "/p";
    TFileTreeNode::AddNode(&root, "App.bpr", fkProject, false, 2);
    TFileTreeNode* inc = TFileTreeNode::AddNode(&root, "Inc", fkFolder, false, 0);
    TFileTreeNode::AddNode(inc, "types.h", fkHeader, true, 4);
    TFileTreeNode::AddNode(&root, "empty", fkFolder, false, 0);
    TFileTreeNode* nest = TFileTreeNode::AddNode(&root, "nest", fkFolder, false, 0);
    TFileTreeNode::AddNode(nest, "inner", fkFolder, false, 0);
    unit = TFileTreeNode::AddNode(&root, "Unit1.cpp", fkCppSource, false, 7);
    TFileTreeNode::AddNode(&root, "Unit1.h", fkHeader, false, 4);
  }
  void TearDown() override { population.DeleteAllItems(&root); }

  // May be called again after a filter or mask change: rows of the earlier build do not remain in
  // the text.
  std::string Rebuild() {
    population.PlaceAll(&root);
    population.SortAll();
    std::ostringstream out;
    items.Print(out, root.Name);
    return out.str();
  }

  TFileTreeNode root;
  TFileTreeNode* unit = nullptr;
  TPlainTreeItems items;
  // Declared after items because it is constructed from it.
  TTreePopulation population{items};
};

}  // namespace

TEST_F(PopulationTest, KindFilterHidesFilesAndFoldersLeftEmpty) {
  EXPECT_EQ(Rebuild(),
            "0 /p\n  0 Inc\n    4 types.h [ro]\n  2 App.bpr\n  7 Unit1.cpp\n  4 Unit1.h\n");
  // Without types.h nothing in Inc is shown, so Inc goes too, just as empty and nest are missing
  // even under the full filter.
  population.KindFilter = AllKindsFilter & ~8;  // no headers
  EXPECT_EQ(Rebuild(), "0 /p\n  2 App.bpr\n  7 Unit1.cpp\n");
  EXPECT_FALSE(root.Child(1)->Child(0)->Shown);
  EXPECT_TRUE(root.Child(1)->Shown) << "a folder keeps Shown though it is left out";
  EXPECT_EQ(root.Child(1)->TreeNode, nullptr);
  population.KindFilter = 0;
  EXPECT_EQ(Rebuild(), "0 /p\n") << "the root stays when nothing is shown";
}

TEST_F(PopulationTest, MaskAppliesToFilesOfEveryShownKind) {
  population.FileMask = MaskFromBoxText("  Unit*.cpp ");
  EXPECT_EQ(population.FileMask, "Unit*");
  population.MaskApplied = true;
  EXPECT_EQ(Rebuild(), "0 /p\n  7 Unit1.cpp\n  4 Unit1.h\n");
  // The box text is cut to "Unit1", which has no wildcard and equals no whole file name, so only
  // the root is left.
  population.FileMask = MaskFromBoxText("Unit1.cpp");
  EXPECT_EQ(Rebuild(), "0 /p\n");
  population.MaskApplied = false;
  // The mask is still "Unit1" but no longer applied, so Inc is back; the 12 characters are 5 for
  // the root line and 7 for the Inc row.
  EXPECT_EQ(Rebuild().substr(0, 12), "0 /p\n  0 Inc");
}

// Blanks at both ends go first. In "ab.cpp" the dot is the third character and the cut leaves
// "ab"; in "a.cpp" it is the second, so the text stays whole.
TEST(MaskFromBoxText, CutsBeforeADotFromTheThirdCharacterOn) {
  struct Case {
    const char* box;
    const char* mask;
  } cases[] = {{"Unit*.cpp", "Unit*"}, {"*.cpp", "*.cpp"}, {"a.cpp", "a.cpp"},
               {"ab.cpp", "ab"},       {"   ", ""},        {" x ", "x"}};
  for (const Case& c : cases) EXPECT_EQ(MaskFromBoxText(c.box), c.mask) << c.box;
}

// Lower-case paths find Inc and Unit1.cpp, so names are compared ignoring case.
TEST_F(PopulationTest, FindNodeByPath) {
  Rebuild();
  TTreeItem* types = root.Child(1)->Child(0)->TreeNode;
  ASSERT_NE(types, nullptr);
  struct Case {
    const char* path;
    TTreeItem* expected;
  } cases[] = {
      {"/p/inc/types.h", types},
      {"/p/unit1.cpp", unit->TreeNode},
      {"/p", population.RootTreeNode},
      {"/p/", population.RootTreeNode},
      {"/p/inc", root.Child(1)->TreeNode},
      {"/p/inc/", nullptr},            // no name after the folder part
      {"/q/unit1.cpp", nullptr},       // outside the start folder
      {"/pp/unit1.cpp", nullptr},
      {"/p/empty/x.h", nullptr},       // a folder the tree does not show
      {"/p/missing.h", nullptr},
      {"/p/inc//types.h", types},      // a doubled delimiter between components
      {"", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(population.FindNodeByPath(c.path), c.expected) << c.path;

  EXPECT_EQ(population.FindNodeByPath("/p/unit1.cpp", /*busy=*/true), nullptr);
  population.KindFilter = AllKindsFilter & ~8;
  Rebuild();
  EXPECT_EQ(population.FindNodeByPath("/p/inc/types.h"), nullptr) << "hidden by the filter";
}

TEST_F(PopulationTest, RootEndingInDelimiterIsFound) {
  root.Name = "/";
  Rebuild();
  EXPECT_EQ(population.FindNodeByPath("/"), population.RootTreeNode);
  EXPECT_EQ(population.FindNodeByPath("/unit1.cpp"), unit->TreeNode);
  EXPECT_NE(population.FindNodeByPath("/inc/types.h"), nullptr);
}

TEST(HeadlessScan, PrintsTheExampleTreeWithTheRootAsGiven) {
  TTempFolder dir;
  dir.Write("t/z/a.h");
  dir.Write("t/b.cpp");
  dir.Write("t/b.dfm");
  dir.Write("t/C.CPP");
  dir.Write("t/C.dfm");
  dir.Write("t/notes.txt");
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(dir / "t", 63, "", tree));
  // b.cpp before C.CPP shows an order that ignores case. Both have a .dfm beside them, yet only
  // b.cpp gets 7; C.CPP stays at 3.
  EXPECT_EQ(PrintedTree(tree, "t"), "0 t\n  0 z\n    4 a.h\n  7 b.cpp\n  3 C.CPP\n");
  EXPECT_EQ(tree.Root->Name, dir / "t");
}

TEST(HeadlessScan, ScanThatCannotStartGivesFalse) {
  TWorkerSlot slot;  // the owner a package or a command gives its workers
  TTempFolder dir;
  SetWorkerStartFailureForTesting(true);
  THeadlessTree tree;
  EXPECT_FALSE(ScanHeadless(dir.Path(), 63, "", tree));
}
