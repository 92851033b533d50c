// The bookmarks' store in KLDExperts.ini: the stored form both ways, hand-edited and Windows
// files, sections that go when empty, and failed writes.
#include <filesystem>

#include "BookmarkStore.h"
#include "BookmarkTestUtil.h"

namespace {

class BookmarkStoreTest : public BookmarkTest {
protected:
  // Reads through a fresh list, so the result comes from the file and not from entries that List
  // still holds in memory.
  std::vector<std::string> Load(const std::string& folder) {
    TCBookMarkList list;
    list.IniPath = List.IniPath;
    list.ChangeFolder(folder);
    return Entries(list);
  }
};

}  // namespace

TEST_F(BookmarkStoreTest, ThreeBookmarksRoundTrip) {
  WriteIni("[Other]\nkey=value\n");
  // The entries are added out of order, but are stored by file and then by line: 3 before 12 in
  // a.cpp, then b.h. The section that was there before keeps its content.
  List.ChangeFolder("/proj");
  List.FindOrAddMark("/proj/a.cpp", 12).MarkText = "int x; // |bar|";
  List.FindOrAddMark("/proj/a.cpp", 3).MarkText = "";
  // A lone 0xE9 byte is not valid UTF-8; it has to pass through the file unchanged.
  List.FindOrAddMark("/proj/b.h", 7).MarkText = "caf\xe9";
  ASSERT_TRUE(List.SaveMarks());
  EXPECT_EQ(Ini(),
            "[Other]\nkey=value\n\n"
            "[/proj.BookMarks]\n"
            "3/proj/a.cpp=3|\n"
            "12/proj/a.cpp=12|int x; // |bar|\n"
            "7/proj/b.h=7|caf\xe9\n");
  EXPECT_EQ(Load("/proj"), Entries(List));
  EXPECT_TRUE(Load("/proj/src").empty()) << "another start folder";
}

TEST_F(BookmarkStoreTest, HandEditedLines) {
  struct TCase {
    const char* Line;
    const char* Entry;  // "" when the line is skipped
  } cases[] = {
      {"5/p/a.cpp=5", "/p/a.cpp:5:5"},                // no "|": the whole value is the text
      {"5/p/b.cpp= +5|x", "/p/b.cpp:5:x"},            // blanks and a sign before the number
      {"7/p/c.cpp=7abc|t", "/p/c.cpp:7:t"},           // reading stops at the first non-digit
      {"0/p/d.cpp=0|zero", ""},                       // line numbers below 1
      {"-3/p/e.cpp=-3|minus", ""},
      {"/p/f.cpp=|no digits", ""},
      {"4294967302/p/g.cpp=4294967302|wide", ""},     // beyond 32 bits
      {"9/p/h.cpp=12|other digits", ""},              // the key's digits are not the line's
      {"12=12|no file part", ""},
      {"3 /p/i.cpp=3|blank before the path", ""},
      {"8/p/j.cpp=8||two bars", "/p/j.cpp:8:|two bars"},
      {"no equals sign", ""},
  };
  std::string text = "[/p.BookMarks]\n";
  for (const TCase& c : cases) text += std::string(c.Line) + "\n";
  text += "6" + std::string(1001, 'k') + "=6|long key\n";  // a path over 1000 characters
  text += "9/p/t.cpp=9|" + std::string(1200, 't') + "\n";  // a text is cut at 1000
  WriteIni(text);
  std::vector<std::string> expected;
  for (const TCase& c : cases)
    if (*c.Entry) expected.push_back(c.Entry);
  expected.push_back("/p/t.cpp:9:" + std::string(1000, 't'));
  // Both sides are sorted, so the comparison is about which lines are accepted and with what text,
  // not about their order.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> loaded = Load("/p");
  std::sort(loaded.begin(), loaded.end());
  EXPECT_EQ(loaded, expected);
}

TEST_F(BookmarkStoreTest, BrokenFilesReadAsWhatTheyHold) {
  // The last text is built with an explicit length because it begins with zero bytes, which would
  // end it at once if it were taken as a C string.
  for (const std::string& text : {std::string(), std::string("[/p.BookMarks"),
                                  std::string("[/p.BookMarks]\n5/p/a.cpp=5|tr"),
                                  std::string("\0\0\xff[/p.BookMarks]\n", 19)}) {
    WriteIni(text);
    // This is an upper bound only: the point is that loading damaged input returns without
    // inventing entries.
    EXPECT_LE(Load("/p").size(), 1u);
  }
  // A last line without a line end still counts, with its text as far as it goes.
  WriteIni("[/p.BookMarks]\n5/p/a.cpp=5|tr");
  EXPECT_EQ(Load("/p"), std::vector<std::string>{"/p/a.cpp:5:tr"});
}

TEST_F(BookmarkStoreTest, FileWrittenOnWindows) {
  WriteIni("[C:\\Projects\\App.BookMarks]\r\n"
           "12C:\\Projects\\App\\Unit1.cpp=12|  Form1->Show();\r\n"
           "3C:\\Projects\\App\\Unit1.h=3|#ifndef Unit1H\r\n");
  EXPECT_EQ(Load("C:\\Projects\\App"),
            (std::vector<std::string>{"C:\\Projects\\App\\Unit1.cpp:12:  Form1->Show();",
                                      "C:\\Projects\\App\\Unit1.h:3:#ifndef Unit1H"}));
}

TEST_F(BookmarkStoreTest, EmptyListLeavesNoSection) {
  WriteIni("[/p.BookMarks]\n5/p/a.cpp=5|x\n[/q.BookMarks]\n6/q/b.cpp=6|y\n");
  List.ChangeFolder("/p");
  List.ClearMarks();  // "Clear All"
  // No explicit save is needed for /p: by the time the folder has changed, its emptied list has
  // taken the section out of the file, header included.
  List.ChangeFolder("/q");
  EXPECT_EQ(Ini(), "[/q.BookMarks]\n6/q/b.cpp=6|y\n");
  List.ClearMarks();
  ASSERT_TRUE(List.SaveMarks());
  EXPECT_EQ(Ini(), "");
}

// Each of the first three paths would be damaged by the line format: an equals sign would end the
// key early, a line break would split the entry, and a trailing blank could be lost. They are
// skipped without failing the save, and remain in the list.
TEST_F(BookmarkStoreTest, PathsTheFileCannotHoldLiveForTheRun) {
  List.ChangeFolder("/p");
  List.FindOrAddMark("/p/a=b.cpp", 1);
  List.FindOrAddMark("/p/line\nbreak.cpp", 2);
  List.FindOrAddMark("/p/trailing blank.cpp ", 2);
  List.FindOrAddMark("/p/good.cpp", 3).MarkText = "kept";
  ASSERT_TRUE(List.SaveMarks());
  EXPECT_EQ(Ini(), "[/p.BookMarks]\n3/p/good.cpp=3|kept\n");
  EXPECT_EQ(List.Count(), 4);
}

// A missing folder or settings path is reported by a false result, not by an exception, and the
// failed load leaves the entry in memory alone.
TEST_F(BookmarkStoreTest, NothingStoredWithoutPathOrFolder) {
  EXPECT_FALSE(List.SaveMarks()) << "no folder yet";
  TCBookMarkList unstored;
  unstored.ChangeFolder("/p");
  unstored.FindOrAddMark("/p/a.cpp", 1);
  EXPECT_FALSE(unstored.SaveMarks());
  EXPECT_FALSE(unstored.LoadMarks());
  EXPECT_EQ(unstored.Count(), 1);
}

TEST_F(BookmarkStoreTest, FailedWriteKeepsTheEntriesAndChangesTheFolder) {
  // A folder that is a regular file cannot hold the settings file, whoever runs the test.
  const std::string blocker = Config.Folder().Write("blocker");
  List.IniPath = blocker + "/KLDExperts.ini";
  List.ChangeFolder("/p");
  List.FindOrAddMark("/p/a.cpp", 4).MarkText = "four";
  EXPECT_THROW(List.SaveMarks(), EBookmarkStoreError);
  // The exception does not stop the switch: the list is then at /q and empty, while the unsaved
  // entries of /p are set aside. A caller that catches it must not assume the old folder is still
  // set.
  EXPECT_THROW(List.ChangeFolder("/q"), EBookmarkStoreError);
  EXPECT_EQ(List.SetFolder(), "/q");
  EXPECT_EQ(List.Count(), 0);
  EXPECT_THROW(List.ChangeFolder("/p"), EBookmarkStoreError) << "each store tries the kept folder";
  EXPECT_EQ(Entries(List), std::vector<std::string>{"/p/a.cpp:4:four"}) << "kept in memory";
  // Leaves /p again with its entry still unsaved, so the later save has something kept to write.
  EXPECT_THROW(List.ChangeFolder("/q"), EBookmarkStoreError);
  // Once the file can be written, the kept folder goes with the next store.
  std::filesystem::remove(blocker);
  // A directory now takes the place of the regular file under the same name, which makes the
  // unchanged settings path usable.
  std::filesystem::create_directory(blocker);
  // The current folder is /q and has no bookmarks, so what reaches the file is the kept section of
  // /p alone.
  ASSERT_TRUE(List.SaveMarks());
  EXPECT_EQ(ReadFile(List.IniPath), "[/p.BookMarks]\n4/p/a.cpp=4|four\n");
}
