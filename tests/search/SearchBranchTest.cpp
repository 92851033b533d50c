// The branch walk: which files it searches, in what order and shape it posts hits, how it
// stops, and that the pool of threads gives the hits of a search on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <chrono>
#include <random>
#include <thread>

#include <unistd.h>

#include "FoundPoster.h"
#include "HeadlessScan.h"
#include "MappedViewGuard.h"
#include "QueueSink.h"
#include "ReferenceSearch.h"
#include "SearchBranch.h"
#include "SearchPool.h"
#include "TempConfig.h"
#include "WorkerSlot.h"

namespace {

using namespace std::chrono_literals;

// A sink that takes the hits out of the messages, and can ask the run to stop once it holds a
// number of them.
class TCollectingSink : public IWorkerSink {
public:
  void PostMessage(TWorkerMessage message) override {
    EXPECT_EQ(message.Message, WM_ADDFOUNDITEM);
    EXPECT_TRUE(!Run || message.Run == Run->Number());
    if (TFoundBatch* batch = FoundBatchOf(message))
      for (TCFFound& hit : batch->Hits) Found.push_back(std::move(hit));
    if (Run && Found.size() >= CancelAfter) Run->WorkerCancel = true;
  }
  // "path:line" of every hit, below the root folder, sorted.
  std::vector<std::string> Hits(const std::string& root) const {
    std::vector<std::string> hits;
    for (const TCFFound& hit : Found)
      hits.push_back(hit.FoundPath.substr(root.size()) + ":" + std::to_string(hit.FoundLine));
    std::sort(hits.begin(), hits.end());
    return hits;
  }

  std::vector<TCFFound> Found;
  TWorkerRun* Run = nullptr;
  std::size_t CancelAfter = SIZE_MAX;
};

// Every test runs the walk with the search on the walk's thread (1) and on pools of 2 and 8.
class SearchBranchTest : public ::testing::TestWithParam<unsigned> {
protected:
  void WriteSmallTree() {
    FFolder.Write("a.cpp", "foo\n");
    FFolder.Write("readme.txt", "foo\n");  // not a known file: no node
    FFolder.Write(".hidden.h", "x\nfoo\n");
    FFolder.Write("sub/b.h", "foo foo\n\nfoo\n");
    FFolder.Write("sub/deeper/c.pas", "no\nFOO\n");
    FFolder.Write("sub/Unit1.bpr", "<foo/>\n");
  }

  // Scans the folder with the filters and searches the whole tree; the hits in posted order.
  std::vector<TCFFound> Find(const std::string& pattern, int flags, int kindFilter = 63,
                             const std::string& mask = "", bool recursive = true) {
    THeadlessTree tree;
    EXPECT_TRUE(ScanHeadless(FFolder.Path(), kindFilter, mask, tree));
    auto sink = std::make_shared<TCollectingSink>();
    TWorkerRun run(sink);
    sink->Run = &run;
    SearchBranch(run, tree.Root.get(), pattern, recursive, flags, GetParam());
    return std::move(sink->Found);
  }
  std::vector<std::string> Search(const std::string& pattern, int flags, int kindFilter = 63,
                                  const std::string& mask = "", bool recursive = true) {
    TCollectingSink sorted;
    sorted.Found = Find(pattern, flags, kindFilter, mask, recursive);
    return sorted.Hits(FFolder.Path());
  }
  std::string Relative(const TCFFound& hit) const { return hit.FoundPath.substr(FFolder.Path().size() + 1); }

  TTempFolder FFolder;
};

TEST_P(SearchBranchTest, SearchesEveryShownFileRecursively) {
  WriteSmallTree();
  EXPECT_EQ(Search("foo", 0), (std::vector<std::string>{"/.hidden.h:1", "/a.cpp:0", "/sub/Unit1.bpr:0",
                                                        "/sub/b.h:0", "/sub/b.h:2"}));
  EXPECT_EQ(Search("foo", ffIgnoreCase).back(), "/sub/deeper/c.pas:1");
}

TEST_P(SearchBranchTest, FilesHiddenByKindFilterOrMaskAreNotSearched) {
  WriteSmallTree();
  const int headers = 8;
  EXPECT_EQ(Search("foo", 0, headers), (std::vector<std::string>{"/.hidden.h:1", "/sub/b.h:0", "/sub/b.h:2"}));
  EXPECT_EQ(Search("foo", 0, 63, "b*"), (std::vector<std::string>{"/sub/b.h:0", "/sub/b.h:2"}));
}

TEST_P(SearchBranchTest, WithoutRecursionOnlyTheBranchsOwnFiles) {
  WriteSmallTree();
  EXPECT_EQ(Search("foo", 0, 63, "", false), (std::vector<std::string>{"/.hidden.h:1", "/a.cpp:0"}));
}

// Hits follow the tree: each level folders first, then by kind, then by name, whatever order
// the disk lists the entries in.
TEST_P(SearchBranchTest, HitsComeInTheTreesOrder) {
  for (const char* name : {"x.h", "Big089.cpp", "zz/q.cpp", "b.bpr", "sub/a.cpp", "Big000.cpp",
                           "sub/deep/z.cpp", "sub/Deep.h", "sub/deep.h"})
    FFolder.Write(name, "foo\n");
  std::vector<std::string> files;
  for (const TCFFound& hit : Find("foo", 0)) files.push_back(Relative(hit));
  EXPECT_EQ(files, (std::vector<std::string>{"sub/deep/z.cpp", "sub/a.cpp", "sub/deep.h", "sub/Deep.h",
                                             "zz/q.cpp", "b.bpr", "Big000.cpp", "Big089.cpp", "x.h"}));
}

TEST_P(SearchBranchTest, HitCarriesPathLineTextAndOffset) {
  WriteSmallTree();
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(FFolder.Path() + "/", 63, "b*", tree));
  auto sink = std::make_shared<TCollectingSink>();
  TWorkerRun run(sink);
  FindBranchThread(run, TCFindCtx{tree.Root.get(), "foo", true, 0, GetParam()});
  ASSERT_EQ(sink->Found.size(), 2u);
  const TCFFound& second = sink->Found[1];
  EXPECT_EQ(second.FoundPath, FFolder.Path() + "/sub/b.h");  // the root's trailing "/" not doubled
  EXPECT_EQ(second.FoundLine, 2);
  EXPECT_EQ(second.FoundOffset, 9);
  EXPECT_STREQ(second.FoundText, "foo");
}

// Many random files of a small alphabet, some above the size that is read rather than mapped
// and above the cancel-check slice: the posted hits are the reference's, file after file in the
// tree's order and line after line, and a file of many hits passes the pool's chunks.
TEST_P(SearchBranchTest, ManyFilesGiveTheReferenceHitsInOrder) {
  std::mt19937 random(20241216);
  const std::string alphabet = std::string("aAbB_1 .\n\r\xC4\xE4", 12) + std::string(1, '\0');
  std::map<std::string, std::string> contents;  // by name, which is the tree's order here
  for (int file = 0; file < 300; ++file) {
    const std::size_t size = file % 50 == 7 ? 300000 + random() % 300 : random() % 3000;
    std::string text(size, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    char name[32];
    std::snprintf(name, sizeof name, "f%03d.cpp", file);
    contents[name] = text;
    FFolder.Write(name, text);
  }
  for (const auto& [pattern, flags] : std::vector<std::pair<std::string, int>>{
           {"a", 0}, {"ab", ffIgnoreCase}, {"a_1", ffWholeWords}, {"B", ffIgnoreCase | ffWholeWords}}) {
    std::vector<TRefHit> expected, posted;
    std::vector<std::string> expectedFiles, postedFiles;
    for (const auto& [name, text] : contents)
      for (const TRefHit& hit : reference::LineHits(text, pattern, flags)) {
        expected.push_back(hit);
        expectedFiles.push_back(name);
      }
    for (const TCFFound& hit : Find(pattern, flags)) {
      posted.push_back({hit.FoundLine, hit.FoundOffset, hit.FoundText});
      postedFiles.push_back(Relative(hit));
    }
    if (pattern == "a") {
      ASSERT_GT(expected.size(), TSearchPool::ChunkHits * 4);
    }
    EXPECT_EQ(postedFiles, expectedFiles) << pattern;
    EXPECT_EQ(posted, expected) << pattern;
  }
}

// Cancelling stops the walk before the next file and inside a large one; what was posted stays.
TEST_P(SearchBranchTest, CancelKeepsTheHitsSoFar) {
  std::string manyLines;
  while (manyLines.size() < 1024 * 1024) manyLines += "foo\n";
  FFolder.Write("big.h", manyLines);
  FFolder.Write("other.h", "foo\n");
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(FFolder.Path(), 63, "", tree));

  auto sink = std::make_shared<TCollectingSink>();
  TWorkerRun run(sink);
  sink->Run = &run;
  sink->CancelAfter = 3;
  SearchBranch(run, tree.Root.get(), "foo", true, 0, GetParam());
  ASSERT_GE(sink->Found.size(), 3u);
  // One batch, plus a slice or chunk being handed over: far short of the big file's 262144 lines.
  EXPECT_LE(sink->Found.size(), TFoundPoster::BatchHits + TCFileSearch::CancelCheckBytes / 4);
  for (const TCFFound& hit : sink->Found) EXPECT_EQ(Relative(hit), "big.h");  // no file after

  TWorkerRun cancelled(sink);
  cancelled.WorkerCancel = true;
  const std::size_t before = sink->Found.size();
  SearchBranch(cancelled, tree.Root.get(), "foo", true, 0, GetParam());
  EXPECT_EQ(sink->Found.size(), before);
}

// A queue whose receiver holds every message after the first until the run is cancelled: the
// cancel at the first hits then comes before any later batch, however the threads are
// scheduled (on one CPU the pool may otherwise finish before the waiting thread runs).
class THoldAfterFirstSink : public TQueueSink {
public:
  void WaitForRoom(const std::atomic<bool>& cancel) override {
    while (FPosted.load() > 0 && !cancel.load()) std::this_thread::sleep_for(1ms);
  }
  void PostMessage(TWorkerMessage message) override {
    ++FPosted;
    TQueueSink::PostMessage(std::move(message));
  }

private:
  std::atomic<int> FPosted{0};
};

// Cancel while a worker searches thousands of files: the run ends at once, having delivered
// only part of them, and posts nothing after it has ended.
TEST_P(SearchBranchTest, CancelDuringASearchOfManyFiles) {
  for (int i = 0; i < 3000; ++i) FFolder.Write("d" + std::to_string(i % 30) + "/f" + std::to_string(i) + ".h", "foo\nfoo\n");
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(FFolder.Path(), 63, "", tree));
  TWorkerSlot slot;
  auto sink = std::make_shared<THoldAfterFirstSink>();
  auto run = std::make_shared<TWorkerRun>(sink);
  std::size_t hits = 0;
  const auto drain = [&] {
    for (const TWorkerMessage& message : sink->TakeAll())
      if (const TFoundBatch* batch = FoundBatchOf(message)) hits += batch->Hits.size();
  };
  const TCFindCtx ctx{tree.Root.get(), "foo", true, 0, GetParam()};
  ASSERT_TRUE(RunWorker(run, [ctx](TWorkerRun& r) { FindBranchThread(r, ctx); }, [&] {
    drain();
    return hits > 0;  // cancel at the first hits
  }));
  EXPECT_FALSE(WorkerRunning()) << "the pool stopped within the runner's wait";
  drain();
  EXPECT_GT(hits, 0u);
  // The first batch, and at most one that was waiting for room when the cancel came.
  EXPECT_LE(hits, 2 * TFoundPoster::BatchHits);
  const std::size_t ended = hits;
  std::this_thread::sleep_for(20ms);
  drain();
  EXPECT_EQ(hits, ended);
}

// Files cut short while the pool holds them mapped: no crash, and a file's hits are a prefix of
// its reference hits (the pages past the new end read as gone).
TEST_P(SearchBranchTest, FilesThatShrinkUnderThePool) {
  const TMappedViewRegistry views;
  const std::string content = []{
    std::string text;
    while (text.size() < 2 * 1024 * 1024) text += "foo " + std::to_string(text.size()) + "\n";
    return text;
  }();
  for (int i = 0; i < 16; ++i) FFolder.Write("s" + std::to_string(10 + i) + ".h", content);
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(FFolder.Path(), 63, "", tree));
  auto sink = std::make_shared<TCollectingSink>();
  TWorkerRun run(sink);
  std::atomic<bool> stop{false};
  std::thread cutter([&] {
    for (int round = 0; !stop; ++round)
      for (int i = 0; i < 16 && !stop; ++i) {
        const std::string path = FFolder / ("s" + std::to_string(10 + i) + ".h");
        ASSERT_EQ(truncate(path.c_str(), round % 2 ? 4096 * (1 + i) : 0), 0);
        std::this_thread::yield();
      }
  });
  SearchBranch(run, tree.Root.get(), "foo", true, 0, GetParam());
  stop = true;
  cutter.join();
  const std::vector<TRefHit> whole = reference::LineHits(content, "foo", 0);
  std::map<std::string, std::size_t> seen;
  for (const TCFFound& hit : sink->Found) {
    const std::size_t index = seen[Relative(hit)]++;
    ASSERT_LT(index, whole.size());
    // A hit read from a page that went before the copy may have a shorter text, never another.
    EXPECT_EQ(hit.FoundLine, whole[index].Line);
    EXPECT_EQ(hit.FoundOffset, whole[index].Offset);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, SearchBranchTest, ::testing::Values(1u, 2u, 8u),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

// A receiver that stops taking the posted messages stalls the pool at the poster's bound of
// batches in flight; once it takes them the search goes on to the end.
TEST(SearchPoolTest, ReceiverThatStopsReadingStallsThePool) {
  TTempFolder folder;
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "hit\n";
  for (int i = 0; i < 100; ++i) folder.Write("f" + std::to_string(100 + i) + ".h", lines);
  THeadlessTree tree;
  ASSERT_TRUE(ScanHeadless(folder.Path(), 63, "", tree));
  auto sink = std::make_shared<TQueueSink>();
  auto run = std::make_shared<TWorkerRun>(sink);
  std::thread worker([&] { SearchBranch(*run, tree.Root.get(), "hit", true, 0, 8); });

  std::vector<TWorkerMessage> held;  // not freed: the batches stay out
  const auto take = [&] {
    for (TWorkerMessage& message : sink->TakeAll()) held.push_back(std::move(message));
  };
  const auto bound = static_cast<std::size_t>(TFoundPoster::MaxBatchesInFlight);
  for (int i = 0; i < 5000 && held.size() < bound; ++i) {
    std::this_thread::sleep_for(1ms);
    take();
  }
  std::this_thread::sleep_for(100ms);  // time to post more, had the bound not held
  take();
  EXPECT_EQ(held.size(), bound);
  std::size_t hits = 0;
  for (const TWorkerMessage& message : held) hits += FoundBatchOf(message)->Hits.size();
  held.clear();  // the receiver reads again
  for (int i = 0; i < 20000 && hits < 200000; ++i) {
    std::this_thread::sleep_for(1ms);
    for (const TWorkerMessage& message : sink->TakeAll()) hits += FoundBatchOf(message)->Hits.size();
  }
  worker.join();
  for (const TWorkerMessage& message : sink->TakeAll()) hits += FoundBatchOf(message)->Hits.size();
  EXPECT_EQ(hits, 200000u);
}

}  // namespace
