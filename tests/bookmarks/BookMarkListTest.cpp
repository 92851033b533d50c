// The bookmark list with a viewer and a box in memory: order and identity, the marks of the
// shown file, the viewer's events, removing, going to a bookmark.
#include "BookmarkTestUtil.h"

namespace {

const std::string A = "/proj/src/a.cpp";
const std::string B = "/proj/src/b.cpp";

class BookMarkListTest : public BookmarkTest {
protected:
  void SetUp() override {
    BookmarkTest::SetUp();
    Attach(List, "/proj");
  }
  void Mark(int line) {
    Editor.Caret = line;
    List.AddMark(line, true);
  }
};

}  // namespace

TEST_F(BookMarkListTest, OrderAndIdentityIgnoreLetterCase) {
  List.FindOrAddMark("/proj/B.cpp", 3);
  List.FindOrAddMark("/proj/a.cpp", 12);
  List.FindOrAddMark("/proj/a.cpp", 3);
  List.FindOrAddMark("/proj/A.CPP", 12);  // the same bookmark as /proj/a.cpp line 12
  EXPECT_EQ(Entries(List),
            (std::vector<std::string>{"/proj/a.cpp:3:", "/proj/a.cpp:12:", "/proj/B.cpp:3:"}));
  EXPECT_EQ(List.FindMark("/PROJ/a.cpp", 3), &List.Items(0));
  EXPECT_EQ(List.FindMark("/proj/a.cpp", 4), nullptr);
  EXPECT_EQ(List.FindMark("/proj/a.cpp ", 3), nullptr) << "a name is never trimmed into another";
}

TEST_F(BookMarkListTest, MarksFollowTheShownFile) {
  Editor.Show(List, A, 30);
  Mark(12);
  Mark(3);
  EXPECT_EQ(Entries(List), (std::vector<std::string>{A + ":3:line 3", A + ":12:line 12"}));
  EXPECT_EQ(Combo.Texts(), (std::vector<std::string>{"12 (line 12)", "3 (line 3)"}));
  Editor.Show(List, B, 30);  // the same line numbers in another file
  EXPECT_TRUE(Editor.MarkLines.empty());
  EXPECT_TRUE(Combo.Rows.empty());
  Mark(3);
  Editor.Show(List, A, 30);
  EXPECT_EQ(Editor.Marks().size(), 2u);
  EXPECT_EQ(Entries(List).size(), 3u) << "switching keeps the bookmarks of both files";
  // Redrawing clears the viewer's marks without an entry going with them.
  List.SyncEditorMarks();
  EXPECT_EQ(Entries(List).size(), 3u);
}

TEST_F(BookMarkListTest, EleventhBookmarkStaysWithoutMark) {
  Editor.Show(List, A, 30);
  for (int line = 1; line <= 11; ++line) List.FindOrAddMark(A, line);
  List.SyncEditorMarks();
  EXPECT_EQ(Editor.Marks().size(), 10u);
  EXPECT_EQ(Combo.Rows.size(), 10u);
  EXPECT_EQ(List.Count(), 11);
  Mark(20);  // all ten numbers in use: nothing
  EXPECT_EQ(List.FindMark(A, 20), nullptr);
  ASSERT_TRUE(List.SaveMarks());
  TCBookMarkList again;
  again.IniPath = List.IniPath;
  again.ChangeFolder("/proj");
  EXPECT_EQ(again.Count(), 11) << "the eleventh is stored";
}

TEST_F(BookMarkListTest, ViewerEventsAddAndDelete) {
  Editor.Show(List, A, 30);
  Editor.SetBookMark(4, 7);  // the viewer's own keys
  ASSERT_NE(List.FindMark(A, 7), nullptr);
  Editor.SetBookMark(5, 7);  // another number takes the line: the line keeps its bookmark
  ASSERT_NE(List.FindMark(A, 7), nullptr);
  EXPECT_EQ(Combo.Rows.size(), 1u);
  Editor.SetBookMark(5, 9);  // the number moves: its old line is no longer bookmarked
  EXPECT_EQ(List.FindMark(A, 7), nullptr);
  EXPECT_NE(List.FindMark(A, 9), nullptr);
  Editor.ClearBookMark(5);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_TRUE(Combo.Rows.empty());
  EXPECT_FALSE(Editor.SetBookMark(0, 31)) << "beyond the text";
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(BookMarkListTest, EmptyViewTakesNoBookmark) {
  Editor.Show(List, "", 0);
  Editor.SetBookMark(1, 1);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_TRUE(Editor.MarkLines.empty());
}

TEST_F(BookMarkListTest, RemovedBookmarkStaysRemoved) {
  Editor.Show(List, A, 30);
  Mark(3);
  Mark(5);
  List.FindOrAddMark(B, 8);
  List.RemoveMark(List.FindMark(A, 3));  // shown: its mark goes, and the entry with it
  List.RemoveMark(List.FindMark(B, 8));  // not shown
  EXPECT_EQ(Editor.Marks().size(), 1u);
  EXPECT_EQ(Combo.Texts(), (std::vector<std::string>{"5 (line 5)"}));
  List.ChangeFolder("/other");
  List.ChangeFolder("/proj");
  EXPECT_EQ(Entries(List), (std::vector<std::string>{A + ":5:line 5"}));
}

TEST_F(BookMarkListTest, AddOnlyIfNew) {
  Editor.Show(List, A, 30);
  Mark(4);
  Editor.Lines[3] = "changed";
  Mark(4);
  EXPECT_EQ(Editor.Marks().size(), 1u);
  EXPECT_EQ(List.Items(0).MarkText, "line 4") << "an existing bookmark is left alone";
  List.AddMark(4, false);
  EXPECT_EQ(List.Items(0).MarkText, "changed");
  // At most 50 characters of the line, blanks trimmed after the cut.
  Editor.Lines[5] = std::string(49, 'x') + " yz";
  Mark(6);
  EXPECT_EQ(List.FindMark(A, 6)->MarkText, std::string(49, 'x'));
}

TEST_F(BookMarkListTest, GotoMarkOpensTheFileAndCentresTheLine) {
  std::vector<std::string> opened;
  List.OnOpenFile = [&](TCBookMarkList& list, TBookMarkListEntry& entry) {
    opened.push_back(entry.MarkFile);
    Editor.Show(list, entry.MarkFile, 100);
    return true;
  };
  Editor.Show(List, A, 100);
  TBookMarkListEntry& far = List.FindOrAddMark(B, 50);
  EXPECT_TRUE(List.GotoMark(&far));
  EXPECT_EQ(opened, std::vector<std::string>{B});
  EXPECT_EQ(Editor.Top, 40);
  EXPECT_EQ(Editor.Caret, 50);
  TBookMarkListEntry& near = List.FindOrAddMark(B, 3);
  EXPECT_TRUE(List.GotoMark(&near));
  EXPECT_EQ(opened.size(), 1u) << "the shown file is not opened again";
  EXPECT_EQ(Editor.Top, 1);
  List.OnOpenFile = [](TCBookMarkList&, TBookMarkListEntry&) { return false; };
  EXPECT_FALSE(List.GotoMark(&List.FindOrAddMark(A, 1)));
}
