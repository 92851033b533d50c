// The branch walk: which files it searches, in what shape it posts hits, and how it stops.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessScan.h"
#include "QueueSink.h"
#include "SearchBranch.h"
#include "TempConfig.h"

namespace {

// A sink that keeps the hits and can ask the run to stop once it holds a number of them.
class TCollectingSink : public IWorkerSink {
public:
  ~TCollectingSink() override {
    for (const TWorkerMessage& message : Messages) delete static_cast<TCFFound*>(message.LParam);
  }
  void PostMessage(const TWorkerMessage& message) override {
    Messages.push_back(message);
    if (Run && Messages.size() >= CancelAfter) Run->WorkerCancel = true;
  }
  const TCFFound& Hit(std::size_t index) const {
    return *static_cast<const TCFFound*>(Messages[index].LParam);
  }
  // "path:line" of every hit, below the root folder, sorted.
  std::vector<std::string> Hits(const std::string& root) const {
    std::vector<std::string> hits;
    for (std::size_t i = 0; i < Messages.size(); ++i)
      hits.push_back(Hit(i).FoundPath.substr(root.size()) + ":" + std::to_string(Hit(i).FoundLine));
    std::sort(hits.begin(), hits.end());
    return hits;
  }

  std::vector<TWorkerMessage> Messages;
  TWorkerRun* Run = nullptr;
  std::size_t CancelAfter = SIZE_MAX;
};

class SearchBranchTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFolder.Write("a.cpp", "foo\n");
    FFolder.Write("readme.txt", "foo\n");  // not a known file: no node
    FFolder.Write(".hidden.h", "x\nfoo\n");
    FFolder.Write("sub/b.h", "foo foo\n\nfoo\n");
    FFolder.Write("sub/deeper/c.pas", "no\nFOO\n");
    FFolder.Write("sub/Unit1.bpr", "<foo/>\n");
  }

  // Scans the folder with the filters and searches the whole tree.
  std::vector<std::string> Search(const std::string& pattern, int flags, int kindFilter = 63,
                                  const std::string& mask = "", bool recursive = true) {
    THeadlessTree tree;
    EXPECT_TRUE(ScanHeadless(FFolder.Path(), kindFilter, mask, tree));
    auto sink = std::make_shared<TCollectingSink>();
    TWorkerRun run(sink);
    SearchBranch(run, tree.Root.get(), pattern, recursive, flags);
    for (const TWorkerMessage& message : sink->Messages) {
      EXPECT_EQ(message.Message, WM_ADDFOUNDITEM);
      EXPECT_EQ(message.Run, run.Number());
    }
    return sink->Hits(FFolder.Path());
  }

  TTempFolder FFolder;
};

TEST_F(SearchBranchTest, SearchesEveryShownFileRecursively) {
  EXPECT_EQ(Search("foo", 0), (std::vector<std::string>{"/.hidden.h:1", "/a.cpp:0", "/sub/Unit1.bpr:0",
                                                        "/sub/b.h:0", "/sub/b.h:2"}));
  EXPECT_EQ(Search("foo", ffIgnoreCase).back(), "/sub/deeper/c.pas:1");
}

TEST_F(SearchBranchTest, FilesHiddenByKindFilterOrMaskAreNotSearched) {
  const int headers = 8;
  EXPECT_EQ(Search("foo", 0, headers), (std::vector<std::string>{"/.hidden.h:1", "/sub/b.h:0", "/sub/b.h:2"}));
  EXPECT_EQ(Search("foo", 0, 63, "b*"), (std::vector<std::string>{"/sub/b.h:0", "/sub/b.h:2"}));
}

TEST_F(SearchBranchTest, WithoutRecursionOnlyTheBranchsOwnFiles) {
  EXPECT_EQ(Search("foo", 0, 63, "", false), (std::vector<std::string>{"/.hidden.h:1", "/a.cpp:0"}));
}

// Hits follow the tree: each level folders first, then by kind, then by name, whatever order
// the disk lists the entries in.
TEST(SearchBranchOrderTest, HitsComeInTheTreesOrder) {
  TTempFolder folder;
  for (const char* name : {"x.h", "Big089.cpp", "zz/q.cpp", "b.bpr", "sub/a.cpp", "Big000.cpp",
                           "sub/deep/z.cpp", "sub/Deep.h", "sub/deep.h"})
    folder.Write(name, "foo\n");
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(folder.Path(), 63, "", tree));
  auto sink = std::make_shared<TCollectingSink>();
  TWorkerRun run(sink);
  SearchBranch(run, tree.Root.get(), "foo", true, 0);
  std::vector<std::string> files;
  for (std::size_t i = 0; i < sink->Messages.size(); ++i)
    files.push_back(sink->Hit(i).FoundPath.substr(folder.Path().size() + 1));
  EXPECT_EQ(files, (std::vector<std::string>{"sub/deep/z.cpp", "sub/a.cpp", "sub/deep.h", "sub/Deep.h",
                                             "zz/q.cpp", "b.bpr", "Big000.cpp", "Big089.cpp", "x.h"}));
}

TEST_F(SearchBranchTest, HitCarriesPathLineTextAndOffset) {
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(FFolder.Path() + "/", 63, "b*", tree));
  auto sink = std::make_shared<TCollectingSink>();
  TWorkerRun run(sink);
  FindBranchThread(run, TCFindCtx{tree.Root.get(), "foo", true, 0});
  ASSERT_EQ(sink->Messages.size(), 2u);
  const TCFFound& second = sink->Hit(1);
  EXPECT_EQ(second.FoundPath, FFolder.Path() + "/sub/b.h");  // the root's trailing "/" not doubled
  EXPECT_EQ(second.FoundLine, 2);
  EXPECT_EQ(second.FoundOffset, 9);
  EXPECT_STREQ(second.FoundText, "foo");
}

// Cancelling stops the walk before the next file and inside a large one; what was posted stays.
TEST(SearchBranchCancelTest, CancelKeepsTheHitsSoFar) {
  TTempFolder folder;
  std::string manyLines;
  while (manyLines.size() < 1024 * 1024) manyLines += "foo\n";
  folder.Write("big.h", manyLines);
  folder.Write("other.h", "foo\n");
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(folder.Path(), 63, "", tree));

  auto sink = std::make_shared<TCollectingSink>();
  TWorkerRun run(sink);
  sink->Run = &run;
  sink->CancelAfter = 3;
  SearchBranch(run, tree.Root.get(), "foo", true, 0);
  ASSERT_GE(sink->Messages.size(), 3u);
  // Within one cancel-check slice of the request, so far short of the big file's 262144 lines.
  EXPECT_LE(sink->Messages.size(), 3 + TCFileSearch::CancelCheckBytes / 4);
  for (std::size_t i = 0; i < sink->Messages.size(); ++i)
    EXPECT_EQ(sink->Hit(i).FoundPath, sink->Hit(0).FoundPath);  // no file after the request

  TWorkerRun cancelled(sink);
  cancelled.WorkerCancel = true;
  const std::size_t before = sink->Messages.size();
  SearchBranch(cancelled, tree.Root.get(), "foo", true, 0);
  EXPECT_EQ(sink->Messages.size(), before);
}

}  // namespace
