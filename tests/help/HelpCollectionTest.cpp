// The collection and the keyword lookup on the fixture collections, without a display.
#include <filesystem>

#include "ExpertsHelpFile.h"
#include "HelpCollection.h"
#include "HelpTestUtil.h"
#include "KeywordLookup.h"

namespace {

// Opens collections from good and damaged files and checks what a keyword lookup decides: topics
// to show, the filtered index, or nothing. Each test opens a THelpCollection and passes it to
// LookupKeyword, whose result carries the decision in Show, the pages in Topics and the word in
// Keyword. The later tests cover merged collections, the shipped guides and where the guide's file
// is looked for. None of them needs a window.
const QString Fixture = "qthelp://org.tarnwick.fixture/doc/";

// Keeps the topics' order, so a comparison checks the order as well as the pages.
std::vector<std::string> Urls(const TKeywordLookup& lookup) {
  std::vector<std::string> urls;
  for (const THelpTopic& topic : lookup.Topics) urls.push_back(topic.Url.toString().toStdString());
  return urls;
}

class HelpCollectionTest : public HelpTest {
protected:
  TTempFolder Files;
};

TEST_F(HelpCollectionTest, FilesThatAreNoReadableCollectionDoNotOpen) {
  // The cut copies keep the real first 2048 bytes, so looking at the start of a file is not enough
  // to refuse them.
  const std::string fixture = ReadAll(HELP_FIXTURE);
  const struct {
    const char* Case;
    std::string Path;
  } cases[] = {
      {"empty path", ""},
      {"missing", Files / "missing.qch"},
      {"empty file", Files.Write("empty.qch")},
      {"folder", Files.MakeDir("folder.qch")},
      {"text", Files.Write("text.qch", "not a database at all, just text that is long enough")},
      {"truncated", Files.Write("truncated.qch", fixture.substr(0, 2048))},
      {"truncated .qhc", Files.Write("truncated.qhc", fixture.substr(0, 2048))},
      {"a .qch as .qhc", Files.Write("fixture.qhc", fixture)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    THelpCollection collection;
    EXPECT_FALSE(collection.Open(c.Path));
    EXPECT_FALSE(collection.IsOpen());
    // A lookup on a collection that did not open is allowed and finds nothing.
    EXPECT_EQ(LookupKeyword(collection, "single").Show, TKeywordLookup::TShow::Nothing);
  }
}

TEST_F(HelpCollectionTest, KeywordLookupsFollowTheIndexThenStdThenTheIndexFilter) {
  THelpCollection collection;
  ASSERT_TRUE(collection.Open(HELP_FIXTURE));
  using S = TKeywordLookup::TShow;
  // Index entries come first, then the word with std:: in front, which is how "vector" finds its
  // page. Words without a match go to the index filter, even with quotes or bytes that are not
  // valid UTF-8. Control characters such as a newline or tab, and the 2 MiB word, show nothing at
  // all.
  const struct {
    std::string Word;
    S Show;
    std::vector<std::string> Urls;
  } cases[] = {
      {"", S::Topics, {(Fixture + "start.html").toStdString()}},
      {"single", S::Topics, {(Fixture + "start.html#single").toStdString()}},
      // three index entries, two pages: each URL once, in the index's order
      {"twice", S::Topics, {(Fixture + "print.html").toStdString(), (Fixture + "links.html").toStdString()}},
      {"vector", S::Topics, {(Fixture + "vector.html").toStdString()}},
      {"std::vector", S::Topics, {(Fixture + "vector.html").toStdString()}},
      {"nowhere", S::Index, {}},
      {"\"quoted\" 'word'", S::Index, {}},
      {"\xff\xfe bytes", S::Index, {}},
      {"two\nlines", S::Nothing, {}},
      {"tab\there", S::Nothing, {}},
      {std::string(2 * 1024 * 1024, 'a'), S::Nothing, {}},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters so that the 2 MiB word doesn't fill the failure message.
    SCOPED_TRACE(c.Word.substr(0, 40));
    const TKeywordLookup lookup = LookupKeyword(collection, c.Word);
    EXPECT_EQ(lookup.Show, c.Show);
    EXPECT_EQ(Urls(lookup), c.Urls);
  }
  // The word is handed on with the result, since the index filter needs it.
  EXPECT_EQ(LookupKeyword(collection, "nowhere").Keyword, "nowhere");
}

TEST_F(HelpCollectionTest, ACollectionWithoutIndexShowsNothingForAWord) {
  THelpCollection collection;
  ASSERT_TRUE(collection.Open(HELP_NOINDEX_FIXTURE));
  EXPECT_FALSE(collection.HasIndex());
  // With no index there is nothing to filter, so the answer is Nothing rather than Index. An empty
  // word needs no index and still leads to the start page.
  EXPECT_EQ(LookupKeyword(collection, "single").Show, TKeywordLookup::TShow::Nothing);
  EXPECT_EQ(LookupKeyword(collection, "").Show, TKeywordLookup::TShow::Topics);
}

TEST_F(HelpCollectionTest, AQchIsRegisteredIntoOurCollectionAndMadeAgainWhenItChanges) {
  // Works on a copy, because the file is replaced further down.
  const std::string qch = Files.Write("changing.qch", ReadAll(HELP_FIXTURE));
  THelpCollection collection;
  ASSERT_TRUE(collection.Open(qch));
  const std::string made = collection.CollectionFile().toStdString();
  // The collection is made in the configuration's help folder, not beside the .qch.
  EXPECT_EQ(std::filesystem::path(made).parent_path(), std::filesystem::path(Config.Path()) / "help");
  EXPECT_EQ(LookupKeyword(collection, "single").Show, TKeywordLookup::TShow::Topics);
  collection.Close();

  // Another file under the same name (a newer size and time): registered anew.
  std::filesystem::remove(qch);
  Files.Write("changing.qch", ReadAll(HELP_NOINDEX_FIXTURE));
  ASSERT_TRUE(collection.Open(qch));
  // The same .qch path leads to the same collection file. The missing index shows that its
  // contents now come from the new file, not from the earlier registration.
  EXPECT_EQ(collection.CollectionFile().toStdString(), made);
  EXPECT_FALSE(collection.HasIndex());

  // Our .qhc opens as a collection of its own, read-only.
  THelpCollection direct;
  // collection still has this file open, so a second reader must be able to open it too.
  EXPECT_TRUE(direct.Open(made));
  EXPECT_EQ(direct.CollectionFile().toStdString(), made);
}

TEST_F(HelpCollectionTest, TheBuiltGuidesFindTheHelpMenusCommandsByTheirCaptions) {
  const struct {
    const char* Guide;
    const char* Page;
    std::vector<const char*> Captions;
  } guides[] = {
      {HELP_GUIDE, "qthelp://org.kld.bcbtarnwick/guide/help.html#",
       {"Expert's Help", "BCB Help", "Current word Help", "MSDN Help", "About BCB Tarnwick Expert...",
        "Expert's home page"}},
      {HELP_IDE_GUIDE, "qthelp://org.kld.tarnwickide/guide/menus.html#", {"Contents", "Keyword Search", "Customize..."}},
  };
  for (const auto& g : guides) {
    THelpCollection guide;
    ASSERT_TRUE(guide.Open(g.Guide));
    for (const char* caption : g.Captions) {
      SCOPED_TRACE(caption);
      const TKeywordLookup lookup = LookupKeyword(guide, caption);
      // Stops here if no topic was found, before front() is used on an empty list.
      ASSERT_EQ(lookup.Show, TKeywordLookup::TShow::Topics);
      // The expected start ends in "#", so the topic has to point to a place within that page. The
      // next check makes sure the page itself is in the collection.
      EXPECT_TRUE(lookup.Topics.front().Url.toString().startsWith(g.Page));
      EXPECT_FALSE(guide.FileData(lookup.Topics.front().Url).isEmpty());
    }
  }
}

TEST_F(HelpCollectionTest, AMergedCollectionStartsAtItsFirstFilesContents) {
  for (const auto& [first, start] : {std::pair{HELP_IDE_GUIDE, "qthelp://org.kld.tarnwickide/guide/index.html"},
                                     std::pair{HELP_FIXTURE, "qthelp://org.tarnwick.fixture/doc/start.html"}}) {
    SCOPED_TRACE(first);
    THelpCollection merged;
    // Compares as strings because first is a plain pointer. Whichever file leads, the other one
    // follows it.
    const std::string other = first == std::string(HELP_FIXTURE) ? HELP_IDE_GUIDE : HELP_FIXTURE;
    // Both turns write the same merged.qhc, so the second has to replace what the first left. The
    // missing file at the head of the list is passed over without failing the merge.
    ASSERT_TRUE(merged.OpenMerged(Config.Path() + "/help/merged.qhc", {Files / "missing.qch", first, other}));
    // The start page belongs to the first file that could be read. The two lookups after it each
    // need a different file: "single" is in the fixture, "Customize..." in the IDE guide.
    EXPECT_EQ(LookupKeyword(merged, "").Topics.at(0).Url.toString().toStdString(), start);
    EXPECT_EQ(LookupKeyword(merged, "single").Show, TKeywordLookup::TShow::Topics);
    EXPECT_EQ(LookupKeyword(merged, "Customize...").Show, TKeywordLookup::TShow::Topics);
  }
}

TEST_F(HelpCollectionTest, TheGuideIsFoundBesideTheModuleOrInTheInstalledShareFolder) {
  const std::string bin = Files.MakeDir("prefix/bin");
  const std::string lib = Files.MakeDir("prefix/lib/tarnwick");
  // With no guide anywhere, the answer is still a path: the one beside the module.
  EXPECT_EQ(ExpertsHelpFile(bin + "/tarnwick"), bin + "/BCBTarnwick.qch");  // none there yet
  const std::string installed = Files.Write("prefix/share/tarnwick/help/BCBTarnwick.qch", "x");
  EXPECT_EQ(ExpertsHelpFile(bin + "/tarnwick"), installed);
  // From prefix/lib/tarnwick the share folder is two levels up, from prefix/bin only one; both
  // must lead to the same file.
  EXPECT_EQ(ExpertsHelpFile(lib + "/libbcbtarnwick.so"), installed);
  const std::string beside = Files.Write("prefix/bin/BCBTarnwick.qch", "x");
  // A guide beside the module comes before the installed one, which still exists at this point.
  EXPECT_EQ(ExpertsHelpFile(bin + "/tarnwick"), beside);
  // On Linux /proc/self/exe links to the running program, here the test itself.
  EXPECT_EQ(std::filesystem::path(OwnModuleFileName()), std::filesystem::canonical("/proc/self/exe"));
}

}  // namespace
