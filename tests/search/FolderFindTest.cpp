// The find over a folder without a tree model: the same hits, in the same order, as a scan of
// the folder followed by the tree's walk, whatever the links, filters and threads.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include "FFound.h"
#include "FindFlags.h"
#include "FolderFind.h"
#include "FolderPrefetch.h"
#include "HeadlessScan.h"
#include "QueueSink.h"
#include "SearchBranch.h"
#include "SysUtils.h"
#include "TempConfig.h"
#include "TreePopulation.h"

namespace {

// Every hit as "path:line:offset:text", in the order posted.
std::vector<std::string> HitsOf(TQueueSink& sink) {
  std::vector<std::string> hits;
  for (const TWorkerMessage& message : sink.TakeAll())
    if (const TFoundBatch* batch = FoundBatchOf(message))
      for (const TCFFound& hit : batch->Hits)
        hits.push_back(hit.FoundPath + ":" + std::to_string(hit.FoundLine) + ":" +
                       std::to_string(hit.FoundOffset) + ":" + hit.FoundText);
  return hits;
}

std::vector<std::string> FindWithoutModel(const TFolderFindCtx& ctx) {
  auto sink = std::make_shared<TQueueSink>();
  TWorkerRun run(sink);
  FindInFolderThread(run, ctx);
  return HitsOf(*sink);
}

// The reference: the scan the window makes, then its walk on one thread.
std::vector<std::string> FindInScannedTree(const TFolderFindCtx& ctx, const std::string& boxText) {
  THeadlessTree tree;
  EXPECT_TRUE(ScanHeadless(ctx.Folder, ctx.KindFilter, boxText, tree));
  auto sink = std::make_shared<TQueueSink>();
  TWorkerRun run(sink);
  SearchBranch(run, tree.Root.get(), ctx.Pattern, true, ctx.Flags, 1);
  return HitsOf(*sink);
}

class FolderFindTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFolder.Write("a.cpp", "foo\nint Foo;\n");
    FFolder.Write("B.h", "foo_bar foo\n");
    FFolder.Write("b.cpp", "x\n\nfoo\n");
    FFolder.Write("Unit1.cpp", "foo();\n");
    FFolder.Write("Unit1.dfm", "foo\n");  // not searched: no known kind
    FFolder.Write("Project.bpr", "<foo/>\n");
    FFolder.Write("zeta/z.pas", "FOO\n");
    FFolder.Write("Alpha/deep/er/c.h", "a foo\r\nfoo\n");
    FFolder.Write("Alpha/Other.hpp", "foo\n");
    FFolder.Write("alpha/lower.h", "foo\n");
    FFolder.Write("shared/s.h", "foo in shared\n");
    // A second path to a folder, a link back to the start, a link to a file, a dangling link.
    EXPECT_EQ(symlink("../shared", (FFolder / "zeta/again").c_str()), 0);
    EXPECT_EQ(symlink("..", (FFolder / "Alpha/up").c_str()), 0);
    EXPECT_EQ(symlink("a.cpp", (FFolder / "link.h").c_str()), 0);
    EXPECT_EQ(symlink("missing.h", (FFolder / "dangling.h").c_str()), 0);
  }
  TFolderFindCtx Ctx(const std::string& pattern, int flags = 0, int kindFilter = 63,
                     const std::string& boxText = "", unsigned threads = 0) const {
    return TFolderFindCtx{FFolder.Path(), kindFilter, MaskFromBoxText(boxText), pattern, flags, threads};
  }

  TTempFolder FFolder;
};

TEST_F(FolderFindTest, GivesTheHitsOfTheScannedTreesWalk) {
  struct TCase {
    const char* Pattern;
    int Flags;
    int KindFilter;
    const char* BoxText;
    unsigned Threads;
  };
  const int headersOnly = KindFilterBit(fkHeader);
  for (const TCase& c : {TCase{"foo", 0, 63, "", 1}, TCase{"foo", 0, 63, "", 2}, TCase{"foo", ffIgnoreCase, 63, "", 8},
                         TCase{"foo", ffWholeWords, 63, "", 0}, TCase{"foo", 0, headersOnly, "", 3},
                         TCase{"foo", 0, 63, "Unit*.cpp", 2}, TCase{"foo", 0, 63, "*.h", 1},
                         TCase{"nowhere", 0, 63, "", 4}}) {
    const TFolderFindCtx ctx = Ctx(c.Pattern, c.Flags, c.KindFilter, c.BoxText, c.Threads);
    const std::vector<std::string> expected = FindInScannedTree(ctx, c.BoxText);
    EXPECT_EQ(FindWithoutModel(ctx), expected) << c.Pattern << " flags " << c.Flags << " kinds " << c.KindFilter
                                               << " mask " << c.BoxText << " threads " << c.Threads;
  }
  // The fixture shows what it should: the shared folder by one path only, the start folder
  // not again below its link.
  const std::vector<std::string> all = FindInScannedTree(Ctx("foo"), "");
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& hit) { return hit.find("foo in shared") != std::string::npos; }),
            1);
}

// On one CPU the folders are read on the find's own thread and searched there.
TEST_F(FolderFindTest, OnOneCpuTheSameHits) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const TFolderFindCtx ctx = Ctx("foo", ffIgnoreCase);
  const std::vector<std::string> found = FindWithoutModel(ctx);
  sched_setaffinity(0, sizeof saved, &saved);
  EXPECT_EQ(found, FindInScannedTree(ctx, ""));
  EXPECT_FALSE(found.empty());
}

TEST_F(FolderFindTest, UnreadableFoldersAndAMissingStartAsTheTreeShowsThem) {
  SetFolderOpenFunctionForTesting([](int parentFd, const char* name, int flags) {
    if (ExtractFileName(name) == "zeta") return errno = EACCES, -1;
    return openat(parentFd, name, flags);
  });
  const TFolderFindCtx ctx = Ctx("foo", ffIgnoreCase, 63, "", 2);
  const std::vector<std::string> expected = FindInScannedTree(ctx, "");
  const std::vector<std::string> found = FindWithoutModel(ctx);
  SetFolderOpenFunctionForTesting(nullptr);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(std::count_if(found.begin(), found.end(),
                          [](const std::string& hit) { return hit.find("/zeta/") != std::string::npos; }),
            0);

  TFolderFindCtx missing = Ctx("foo");
  missing.Folder = FFolder / "gone";
  EXPECT_TRUE(FindWithoutModel(missing).empty());
}

TEST_F(FolderFindTest, CancelledRunPostsNothing) {
  auto sink = std::make_shared<TQueueSink>();
  TWorkerRun run(sink);
  run.WorkerCancel = true;
  FindInFolderThread(run, Ctx("foo"));
  EXPECT_TRUE(HitsOf(*sink).empty());
}

}  // namespace
