// The searcher's rules, checked against expected hits and against the byte-by-byte reference.
#include <gtest/gtest.h>

#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "FileSearch.h"
#include "MappedViewGuard.h"
#include "ReferenceSearch.h"
#include "SearchBranch.h"
#include "TempConfig.h"

namespace {

constexpr int IgnoreCase = ffIgnoreCase;
constexpr int WholeWords = ffWholeWords;

// Every match SearchNext gives, with its line and text.
std::vector<TRefHit> EngineMatches(TCFileSearch& searcher, const std::string& path,
                                   const std::string& pattern, int flags) {
  // Line number and line text describe the current match, so they are collected before SearchNext
  // moves on. A result of -1 ends the loop, whether no match is left or the file could not be
  // searched.
  std::vector<TRefHit> hits;
  for (std::int64_t at = searcher.StartSearch(path, pattern, flags); at != -1;
       at = searcher.SearchNext()) {
    // CopyLine is given the full size and ends the text with a zero byte, so at most 127 bytes of
    // a line are kept.
    char line[128];
    hits.push_back({searcher.LineNo(), at, searcher.CopyLine(line, sizeof line)});
  }
  return hits;
}

// The hits the walk reports for one file.
std::vector<TRefHit> EngineLineHits(TCFileSearch& searcher, const std::string& path,
                                    const std::string& pattern, int flags) {
  std::vector<TRefHit> hits;
  // Unlike the loop above, the walk reports one hit for a line, however many matches the line
  // holds.
  SearchFileHits(searcher, path, pattern, flags, [&](TCFFound&& found) {
    hits.push_back({found.FoundLine, found.FoundOffset, found.FoundText});
  });
  return hits;
}

std::string Flagged(const std::string& text, int flags) {
  return std::string(flags & IgnoreCase ? "-i " : "") + (flags & WholeWords ? "-w " : "") + text;
}

// Each expected hit is the line number counted from 0, the match's offset from the start of the
// file, and the line's text.
struct TRuleCase {
  const char* Name;
  std::string Content;
  std::string Pattern;
  int Flags;
  std::vector<TRefHit> Expected;  // the walk's hits
};

// 125 plus 3 bytes make 128, one more than fits. The match at offset 125 is still found, but the
// copied text loses its last "o".
const std::string Line128 = std::string(125, 'x') + "foo";

// Two cases traced: in "xa.a.a" the match at 1 is rejected because "x" precedes it, and the scan
// resumes at 2, not at the match's end 4, so the overlapping match at 3 is found. In "print int_x
// (int)" the candidates at 2 and 6 touch word bytes, and the first whole word is at 13. A line end
// in the pattern cuts it, so "foo\nbar" searches for "foo".
const std::vector<TRuleCase> RuleCases = {
    {"FoldsAsciiLetters", "FOO\nfoo\nfOo bar\nfo\n", "Foo", IgnoreCase,
     {{0, 0, "FOO"}, {1, 4, "foo"}, {2, 8, "fOo bar"}}},
    {"ExactCaseByDefault", "FOO\nfoo\n", "foo", 0, {{1, 4, "foo"}}},
    {"UmlautsDoNotFold", "\xE4\n\xC4\n", "\xC4", IgnoreCase, {{1, 2, "\xC4"}}},
    {"SmallUmlautDoesNotFindCapital", "\xC4\n", "\xE4", IgnoreCase, {}},
    // '[' and '{' differ only in bit 5 but are no letters.
    {"OnlyLettersFold", "{x}\n[x]\n@`\n", "[", IgnoreCase, {{1, 4, "[x]"}}},
    {"FoldsLettersAmongOtherBytes", "x A_1 y\n", "a_1", IgnoreCase, {{0, 2, "x A_1 y"}}},
    {"WholeWordNotInsideWords", "print int_x (int)\nint", "int", WholeWords,
     {{0, 13, "print int_x (int)"}, {1, 18, "int"}}},
    {"WholeWordAtFileStartAndEnd", "int;\n;int", "int", WholeWords, {{0, 0, "int;"}, {1, 6, ";int"}}},
    {"WholeWordAloneInFile", "int", "int", WholeWords, {{0, 0, "int"}}},
    {"DigitsAndUnderscoreAreWordBytes", "int2 2int _int int_ int", "int", WholeWords,
     {{0, 20, "int2 2int _int int_ int"}}},
    {"BytesAbove127AreNoWordBytes", "\xE4int\xE4\n", "int", WholeWords, {{0, 1, "\xE4int\xE4"}}},
    {"RejectedWordResumesAfterItsStart", "xa.a.a", "a.a", WholeWords, {{0, 3, "xa.a.a"}}},
    {"WholeWordIgnoringCase", "INTx Int\n", "int", IgnoreCase | WholeWords, {{0, 5, "INTx Int"}}},
    {"OneHitPerLine", "foo foo\nbar\nfoo\n", "foo", 0, {{0, 0, "foo foo"}, {2, 12, "foo"}}},
    {"CrLfLineEnds", "a\r\nfoo\r\nb\r\n", "foo", 0, {{1, 3, "foo"}}},
    {"LoneCrEndsTheTextNotTheLine", "ab\rcd foo\nfoo", "foo", 0, {{0, 6, "ab"}, {1, 10, "foo"}}},
    {"LineCutAt127Bytes", Line128 + "\n", "foo", 0, {{0, 125, Line128.substr(0, 127)}}},
    {"ZeroByteEndsTheText", std::string("ab\0cd foo\n", 10), "foo", 0, {{0, 6, "ab"}}},
    {"ThousandsOfBlankLines", std::string(5000, '\n') + "foo", "foo", 0, {{5000, 5000, "foo"}}},
    {"MatchEndsTheFile", "x\nyfoo", "foo", 0, {{1, 3, "yfoo"}}},
    {"PatternLongerThanTheRest", "xfo", "foo", 0, {}},
    {"PatternEndsAtLineEnd", "foo bar\nfoo\n", "foo\nbar", 0, {{0, 0, "foo bar"}, {1, 8, "foo"}}},
    {"PatternEndsAtCarriageReturn", "foo bar\n", "foo\rbar", 0, {{0, 0, "foo bar"}}},
    {"EmptyPatternFindsNothing", "foo\n", "", 0, {}},
    {"EmptyFile", "", "foo", IgnoreCase, {}},
};

// googletest calls this to print a parameter; the name is readable where the raw content may hold
// control bytes.
void PrintTo(const TRuleCase& c, std::ostream* out) { *out << c.Name; }

class RuleTest : public ::testing::TestWithParam<TRuleCase> {};

TEST_P(RuleTest, GivesTheExpectedHitsAsTheReferenceDoes) {
  const TRuleCase& c = GetParam();
  TTempFolder folder;
  const std::string path = folder.Write("case.cpp", c.Content);
  TCFileSearch searcher;
  EXPECT_EQ(EngineLineHits(searcher, path, c.Pattern, c.Flags), c.Expected);
  // Holding the reference to the handwritten hits as well supports the random test below, which
  // has only the reference to compare with.
  EXPECT_EQ(reference::LineHits(c.Content, c.Pattern, c.Flags), c.Expected);
  // Also compares the second and later matches on a line, which the walk's hits leave out.
  EXPECT_EQ(EngineMatches(searcher, path, c.Pattern, c.Flags),
            reference::AllMatches(c.Content, c.Pattern, c.Flags));
}

// The case name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, RuleTest, ::testing::ValuesIn(RuleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FileSearchTest, AcceptedMatchResumesAtItsEnd) {
  TTempFolder folder;
  const std::string path = folder.Write("a.h", "aaaaa aa.aa");
  TCFileSearch searcher;
  std::vector<std::int64_t> offsets;
  for (const TRefHit& hit : EngineMatches(searcher, path, "aa", 0)) offsets.push_back(hit.Offset);
  // In "aaaaa" the matches are at 0 and 2; the scan goes on at 4, where one "a" is left. Offset 1
  // is not reported because accepted matches do not overlap. As whole words only the pairs at 6
  // and 9 remain, since '.' is no word byte.
  EXPECT_EQ(offsets, (std::vector<std::int64_t>{0, 2, 6, 9}));
  offsets.clear();
  for (const TRefHit& hit : EngineMatches(searcher, path, "aa", WholeWords)) offsets.push_back(hit.Offset);
  EXPECT_EQ(offsets, (std::vector<std::int64_t>{6, 9}));
}

// Files up to SmallFileSize are read into the buffer, larger ones mapped; the hits are the same.
TEST(FileSearchTest, SmallFilesAreReadAndLargerOnesMapped) {
  // Large files are mapped only while such an owner exists; without it both sizes would be read.
  const TMappedViewRegistry views;
  TTempFolder folder;
  TCFileSearch searcher;
  constexpr std::size_t small = TCFileMapping::SmallFileSize;
  for (const std::size_t size : {small, small + 1}) {
    // The 4 bytes at each end plus size - 8 fillers give exactly the size wanted. The second match
    // starts at size - 3, so it ends with the file.
    std::string content = "foo\n" + std::string(size - 8, 'x') + "\nfoo";
    ASSERT_EQ(content.size(), size);
    const std::string path = folder.Write("f" + std::to_string(size) + ".h", content);
    EXPECT_EQ(EngineLineHits(searcher, path, "FOO", IgnoreCase),
              (std::vector<TRefHit>{{0, 0, "foo"}, {2, static_cast<std::int64_t>(size - 3), "foo"}}));
    searcher.StartSearch(path, "foo", 0);
    // The limit is inclusive: a file of exactly SmallFileSize bytes is still read.
    EXPECT_EQ(searcher.IsMapped(), size > small) << size;
    EXPECT_EQ(searcher.FileSize(), size);
  }
}

// A random corpus over a small alphabet makes near-misses, overlaps, folds, line ends and word
// boundaries frequent; some files cross the size read rather than mapped and the cancel-check slices.
TEST(FileSearchTest, RandomCorpusMatchesTheReference) {
  TTempFolder folder;
  TCFileSearch searcher;
  // The fixed seed lets a failure be repeated by running the test again.
  std::mt19937 random(20240611);
  // The explicit length 12 covers the listed bytes; the zero byte is appended separately because a
  // plain string literal would end there.
  const std::string alphabet = std::string("aAbB_1 .\n\r\xC4\xE4", 12) + std::string(1, '\0');
  const auto randomText = [&](std::size_t length) {
    std::string text(length, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
  };
  int compared = 0, withHits = 0;
  for (int file = 0; file < 160; ++file) {
    // Files 0, 40, 80 and 120 are at least SmallFileSize long; the others stay below 9000 bytes.
    const std::size_t size = file % 40 == 0 ? TCFileMapping::SmallFileSize + random() % 300 : random() % 9000;
    const std::string content = randomText(size);
    const std::string path = folder.Write("r.cpp", content);
    for (int round = 0; round < 4; ++round) {
      std::string pattern;
      if (size > 8 && round % 2 == 0) {
        // Taken from the content itself, so the pattern's bytes surely occur. The start is at most
        // size - 7 and the length at most 5, so the piece never runs past the end.
        pattern = content.substr(random() % (size - 6), 1 + random() % 5);
      } else {
        pattern = randomText(1 + random() % 4);
      }
      const int flags = static_cast<int>(random() % 4);
      const std::vector<TRefHit> expected = reference::AllMatches(content, pattern, flags);
      ASSERT_EQ(EngineMatches(searcher, path, pattern, flags), expected)
          << "file " << file << " pattern " << ::testing::PrintToString(Flagged(pattern, flags));
      ASSERT_EQ(EngineLineHits(searcher, path, pattern, flags),
                reference::LineHits(content, pattern, flags))
          << "file " << file << " pattern " << ::testing::PrintToString(Flagged(pattern, flags));
      ++compared;
      // The comparison gives 0 or 1, so this counts the rounds that had a match. With 640 rounds,
      // more than 320 must have one.
      withHits += !expected.empty();
    }
  }
  EXPECT_GT(withHits, compared / 2);  // the corpus must exercise matches, not only misses
}

TEST(FileSearchTest, FilesThatCannotBeSearchedGiveNoHit) {
  TTempFolder folder;
  const std::string fifo = folder / "pipe.h";
  // Opening a pipe for reading normally waits for a writer. None exists here, so a searcher that
  // simply opened it would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string subFolder = folder.MakeDir("dir.h");
  TCFileSearch searcher;
  for (const std::string& path : {fifo, subFolder, folder / "missing.h"}) {
    EXPECT_EQ(searcher.StartSearch(path, "x", 0), -1) << path;
    EXPECT_FALSE(searcher.IsOpen()) << path;
  }
}

TEST(FileSearchTest, FileThatFailsToOpenGivesNoHit) {
  TTempFolder folder;
  const std::string path = folder.Write("locked.h", "foo\n");
  // Replaces the open call with one that fails as if access were denied. Changing the file's mode
  // would not do the same for root, who may read it anyway. The replacement stays in force until
  // nullptr restores the normal call, which the last check then proves.
  SetOpenFileFunctionForTesting([](int, const char*, int) {
    errno = EACCES;
    return -1;
  });
  TCFileSearch searcher;
  EXPECT_EQ(searcher.StartSearch(path, "foo", 0), -1);
  SetOpenFileFunctionForTesting(nullptr);
  EXPECT_EQ(searcher.StartSearch(path, "foo", 0), 0);
}

// Truncating a mapped file makes its pages fault; the searcher ends the file instead of dying.
TEST(FileSearchTest, FileThatShrinksWhileMappedEndsWithoutCrash) {
  const TMappedViewRegistry views;
  TTempFolder folder;
  // The filler spans more than SmallFileSize, so the file gets mapped, and the second "foo" lies
  // several pages behind the first. After the truncation the scan must touch pages that no longer
  // have a file behind them.
  const std::string content = "foo\n" + std::string(TCFileMapping::SmallFileSize + 3 * 4096, 'x') + "\nfoo\n";
  const std::string path = folder.Write("shrinks.cpp", content);
  TCFileSearch searcher;
  ASSERT_EQ(searcher.StartSearch(path, "foo", 0), 0);
  ASSERT_TRUE(searcher.IsMapped());
  ASSERT_EQ(truncate(path.c_str(), 0), 0);
  EXPECT_EQ(searcher.SearchNext(), -1);
  // Losing the pages closes the file, so the searcher does not touch the dead view again.
  EXPECT_FALSE(searcher.IsOpen());

  // Also while copying a line, and through the walk's loop.
  folder.Write("shrinks.cpp", content);
  ASSERT_EQ(searcher.StartSearch(path, "foo", 0), 0);
  ASSERT_EQ(truncate(path.c_str(), 0), 0);
  // The old text shows that CopyLine really writes an empty string on failure instead of leaving
  // the buffer as it was.
  char line[128] = "stale";
  EXPECT_STREQ(searcher.CopyLine(line, sizeof line), "");
  EXPECT_FALSE(searcher.IsOpen());

  // The searcher is sound afterwards.
  const std::string other = folder.Write("other.cpp", content);
  EXPECT_EQ(EngineLineHits(searcher, other, "foo", 0).size(), 2u);
}

int TestBusErrors = 0;
// Only counts, so the test can tell whether this handler is the active one and goes on running
// after the signal.
void OnTestBusError(int) { ++TestBusErrors; }

// The registry's owner installs the handler and takes the views of every thread; once the last
// owner has ended no view is registered, the handler found before is back, and large files
// are read instead of mapped, with the same hits.
TEST(MappedViewRegistryTest, OwnerInstallsAndRestoresTheHandler) {
  struct sigaction test {}, previous {}, now {};
  test.sa_handler = OnTestBusError;
  sigemptyset(&test.sa_mask);
  // Keeps the handler found at the start, so the last line of the test can put it back.
  ASSERT_EQ(sigaction(SIGBUS, &test, &previous), 0);
  TTempFolder folder;
  const std::string path = folder.Write("large.h", std::string(TCFileMapping::SmallFileSize, 'x') + "\nfoo\n");
  TCFileSearch searcher;
  {
    const TMappedViewRegistry window;
    {
      const TMappedViewRegistry command;  // a second owner shares the registry
      // A null new action only queries the handler now installed.
      sigaction(SIGBUS, nullptr, &now);
      EXPECT_NE(now.sa_handler, &OnTestBusError);
      TCFileSearch other;
      // The view is opened on another thread and counted on this one, so registration is not tied
      // to a thread. It also outlasts the thread, because the searcher owns it.
      std::thread reader([&] { EXPECT_NE(other.StartSearch(path, "foo", 0), -1); });
      reader.join();
      EXPECT_TRUE(other.IsMapped());
      EXPECT_EQ(TMappedViewRegistry::WatchedViews(), 1);
    }
    // The inner searcher has ended and released its view, but the outer owner keeps the registry
    // alive.
    EXPECT_EQ(TMappedViewRegistry::WatchedViews(), 0);
    EXPECT_TRUE(TMappedViewRegistry::Exists());
  }
  EXPECT_FALSE(TMappedViewRegistry::Exists());
  EXPECT_EQ(TMappedViewRegistry::WatchedViews(), 0);
  sigaction(SIGBUS, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &OnTestBusError);
  // The handler runs before raise returns, so the count can be checked at once. Exactly 1 also
  // shows that it was not called earlier.
  raise(SIGBUS);
  EXPECT_EQ(TestBusErrors, 1);
  EXPECT_EQ(searcher.StartSearch(path, "foo", 0), static_cast<std::int64_t>(TCFileMapping::SmallFileSize + 1));
  EXPECT_FALSE(searcher.IsMapped());
  EXPECT_EQ(searcher.LineNo(), 1);
  sigaction(SIGBUS, &previous, nullptr);
}

TEST(FileSearchTest, CancelFlagStopsTheScan) {
  TTempFolder folder;
  const std::string path = folder.Write("big.cpp", std::string(300000, 'x') + "foo");
  // Declared before the searcher, which holds its address, so it is destroyed after it.
  std::atomic<bool> cancel{false};
  TCFileSearch searcher;
  searcher.SetCancelFlag(&cancel);
  // With the flag clear the scan reaches the match behind 300000 other bytes, which proves that
  // the later -1 comes from the cancellation.
  EXPECT_EQ(searcher.StartSearch(path, "foo", 0), 300000);
  cancel = true;
  // A cancelled search returns the same -1 as one without a match; a caller that must tell them
  // apart has to look at its flag.
  EXPECT_EQ(searcher.StartSearch(path, "foo", 0), -1);
}

}  // namespace
