/*
 * Exercises the tree node by itself: linking and unlinking, building paths, matching masks and
 * ordering. Each tree hangs from a root on the stack, and AddNode returns plain pointers into it,
 * which are valid only until the node is deleted or its parent cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FileTreeNode.h"

TEST(FileTreeNode, AddChildMovesNodeAndDestructionUnlinks) {
  TFileTreeNode root;
  TFileTreeNode* a = TFileTreeNode::AddNode(&root, "a", fkFolder, false, 0);
  TFileTreeNode* b = TFileTreeNode::AddNode(&root, "b", fkFolder, false, 0);
  TFileTreeNode* file = TFileTreeNode::AddNode(a, "x.cpp", fkCppSource, true, 3);
  EXPECT_TRUE(file->ReadOnly);
  EXPECT_EQ(file->Parent, a);

  b->AddChild(file);  // moves it
  EXPECT_EQ(a->Count(), 0);
  ASSERT_EQ(b->Count(), 1);
  EXPECT_EQ(file->Parent, b);

  // Were the node left in b's list, b would keep a pointer to freed memory.
  delete file;  // destroying a child directly removes it from its parent's list
  EXPECT_EQ(b->Count(), 0);

  a->RemoveChild(b);  // not a's child: nothing happens
  EXPECT_EQ(b->Parent, &root);
}

TEST(FileTreeNode, ClearDestroysNestedSubtree) {
  TFileTreeNode root;
  TFileTreeNode* level = &root;
  for (int i = 0; i < 50; ++i) {
    TFileTreeNode::AddNode(level, "f.h", fkHeader, false, 4);
    level = TFileTreeNode::AddNode(level, "d", fkFolder, false, 0);
  }
  root.Clear();
  EXPECT_EQ(root.Count(), 0);
}

// A delimiter is added only where the root's name does not already end in one, so "/src" and
// "/src/" lead to the same kind of path; without names the root comes back unchanged.
TEST(FileTreeNode, FullPathNeverDoublesOrDropsDelimiters) {
  struct Case {
    const char* root;
    std::vector<const char*> names;
    const char* expected;
  } cases[] = {
      {"/", {"usr"}, "/usr"},
      {"/src", {"A"}, "/src/A"},
      {"/src/", {"A", "b.cpp"}, "/src/A/b.cpp"},
      {"rel", {"x", "y.h"}, "rel/x/y.h"},
      {"/src", {}, "/src"},
  };
  for (const Case& c : cases) {
    TFileTreeNode root;
    root.Name = c.root;
    TFileTreeNode* node = &root;
    for (const char* name : c.names) node = TFileTreeNode::AddNode(node, name, fkFolder, false, 0);
    EXPECT_EQ(node->GetFullPath(), c.expected) << c.root;
  }
}

// The result keeps its closing delimiter and can be passed in again: "/src/demo" gives "/src/",
// then "/", then an empty string, which means there is nothing above. Outer spaces are dropped
// first.
TEST(FileTreeNode, UpperDir) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/src/demo", "/src/"}, {"/src/", "/"},        {"/src", "/"},    {"/a", "/"},
      {"/", ""},              {"", ""},              {"  /src/demo  ", "/src/"},
      {"   ", ""},            {"relative", ""},      {"a/b", "a/"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUpperDir(c.path), c.expected) << '"' << c.path << '"';
}

TEST(FileTreeNode, NameMatchesMask) {
  TFileTreeNode root;
  root.Name = "/anything";
  TFileTreeNode* unit1 = TFileTreeNode::AddNode(&root, "Unit1.cpp", fkCppSource, false, 3);
  TFileTreeNode* unit2 = TFileTreeNode::AddNode(&root, "UNIT2.H", fkHeader, false, 4);
  EXPECT_TRUE(unit1->NameMatchesMask("unit*"));
  EXPECT_TRUE(unit2->NameMatchesMask("unit*"));
  // Letter case is ignored but the mask must cover the whole name, and here ".cpp" is left over.
  EXPECT_FALSE(unit1->NameMatchesMask("Unit1"));
  EXPECT_TRUE(unit1->NameMatchesMask("?nit[0-9].c*"));
  EXPECT_TRUE(root.NameMatchesMask("nothing-matches-this"));
}

// Kind outranks name, so "_u.pas" comes last. "b.cpp" and "B.cpp" differ only in case, and
// CompareNodes must still order them: std::sort may leave equal elements in any order.
TEST(FileTreeNode, CompareNodesSortsFoldersFirstThenKindThenName) {
  TFileTreeNode root;
  std::vector<TFileTreeNode*> nodes = {
      TFileTreeNode::AddNode(&root, "B.cpp", fkCppSource, false, 3),
      TFileTreeNode::AddNode(&root, "a.h", fkHeader, false, 4),
      TFileTreeNode::AddNode(&root, "b.cpp", fkCppSource, false, 3),
      TFileTreeNode::AddNode(&root, "z", fkFolder, false, 0),
      TFileTreeNode::AddNode(&root, "_u.pas", fkPascalSource, false, 8),
      TFileTreeNode::AddNode(&root, "p.bpg", fkProjectGroup, false, 5),
  };
  std::sort(nodes.begin(), nodes.end(),
            [](auto* a, auto* b) { return CompareNodes(a, b) < 0; });
  std::vector<std::string> names;
  for (auto* n : nodes) names.push_back(n->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"z", "p.bpg", "b.cpp", "B.cpp", "a.h", "_u.pas"}));
}
