// Bookmarks in the window: "Add bookmark", the "Current bookmarks" box, the viewer's marks as
// files change, the store at folder changes and at the end, and the bookmark window driven
// through the dialog runner.
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <fstream>
#include <sstream>

#include "BookMarkList.h"
#include "BookmarkForm.h"
#include "ViewerBookmarks.h"
#include "WindowTestUtil.h"

namespace {

// Each line starts with two spaces and carries its own 1-based number, so Lines(2, "alpha") gives
// "  alpha 1;" and "  alpha 2;". The expected bookmark texts below, such as "alpha 9;", have no
// leading spaces, so they also check that the indentation is dropped.
std::string Lines(int count, const std::string& word = "line") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "  " + word + " " + std::to_string(i) + ";\n";
  return text;
}

// The same bookmarks are read from three places: BoxRows gives the combo box, Marks the viewer's
// drawn marks and Stored the list behind them. Tests compare these views after each change,
// because one can go stale while the others are right.
class WindowBookmarksTest : public WindowTest {
protected:
  // Runs before a test calls Open, so the files are on disk by then. Each file has its own word,
  // so a bookmark's text shows which file it was read from.
  void SetUp() override {
    WindowTest::SetUp();
    Tree.Write("a.cpp", Lines(40, "alpha"));
    Tree.Write("b.cpp", Lines(40, "beta"));
    Tree.Write("p.bpr", Lines(5, "project"));
  }
  // "Add bookmark" on a line of the shown file.
  void AddAt(int line) {
    // The command takes no line argument, so the caret has to be placed first. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    Form->ViewerMarks()->SetCaretLine(line);
    ASSERT_TRUE(Enabled(TCommandId::AddBookmarkAction));
    Execute(TCommandId::AddBookmarkAction);
  }
  std::vector<std::string> BoxRows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < Form->ComboBox3->count(); ++i) rows.push_back(Form->ComboBox3->itemText(i).toStdString());
    return rows;
  }
  std::vector<std::string> Marks() const {
    std::vector<std::string> marks;
    for (const TBookmarkMark& mark : Form->ViewerMarks()->Marks()) marks.push_back(std::to_string(mark.Line));
    return marks;
  }
  std::vector<std::string> Stored() const { return Entries(*Form->BookMarks); }
  // One string per bookmark as file:line:text, in the list's own order, so a single comparison
  // covers content, order and count.
  static std::vector<std::string> Entries(const TCBookMarkList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
      entries.push_back(list.Items(i).MarkFile + ":" + std::to_string(list.Items(i).MarkLine) + ":" +
                        list.Items(i).MarkText);
    return entries;
  }
  // Reads the file anew on each call, so it sees only what has been written to disk so far. A file
  // that cannot be opened gives an empty string.
  std::string Ini() const {
    std::ifstream in(Config.Path() + "/KLDExperts.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Opens "Bookmark List..." and runs check on the shown window; gives its result.
  int WithBookmarkWindow(const std::function<void(TBookmarkForm&)>& check) {
    // Stays -1 if the runner is never called, which no real dialog result used here equals.
    int result = -1;
    SetDialogRunner([&](QDialog& dialog) {
      auto* form = dynamic_cast<TBookmarkForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      // The cast keeps both returns of the lambda an int; with different types its return type
      // could not be deduced.
      if (!form) return int(QDialog::Rejected);
      form->show();
      // Lets the pending show and layout events run before check reads or clicks anything.
      QCoreApplication::processEvents();
      check(*form);
      // A window that check left open also gives -1, so a test expecting Accepted or Rejected
      // proves that the window closed itself.
      result = form->isVisible() ? -1 : form->result();
      return result;
    });
    EXPECT_TRUE(Execute(TCommandId::BookMarksAction));
    return result;
  }
  // Replaces the selection: after the clear, each row is added to the others, so {0, 2} leaves row
  // 1 unselected.
  static void SelectRows(TBookmarkForm& form, std::vector<int> rows) {
    form.ListView1->clearSelection();
    for (int row : rows)
      form.ListView1->selectionModel()->select(form.ListView1->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Refreshes the actions at once, so a test can read their enabled state on the next line.
    form.ActionList1->Update();
  }
};

}  // namespace

TEST_F(WindowBookmarksTest, AddBookmarkFillsTheBoxSortedByText) {
  Open();
  EXPECT_FALSE(Form->ComboBox3->isEnabled());
  Select("a.cpp");
  AddAt(9);
  AddAt(10);
  AddAt(10);  // only if new
  // Text order, not number order: "10 (" comes before "9 (" because '1' sorts before '9'. The
  // marks checked below come in line order instead.
  EXPECT_EQ(BoxRows(), (std::vector<std::string>{"10 (alpha 10;)", "9 (alpha 9;)"}));
  EXPECT_TRUE(Form->ComboBox3->isEnabled());
  EXPECT_EQ(Form->ComboBox3->palette().color(QPalette::Base), TestColours::Base);
  EXPECT_EQ(Form->ComboBox3->currentIndex(), -1) << "no row selected";
  EXPECT_EQ(Marks(), (std::vector<std::string>{"9", "10"}));

  // Choosing a row goes to its line.
  Form->ViewerMarks()->SetCaretLine(30);
  // Emitted by hand because Qt sends activated only for a user's choice. Row 1 is "9 (alpha 9;)",
  // so the caret goes from 30 to 9.
  emit Form->ComboBox3->activated(1);
  EXPECT_EQ(Form->ViewerMarks()->CaretLine(), 9);

  Select("b.cpp");
  EXPECT_TRUE(BoxRows().empty());
  EXPECT_FALSE(Form->ComboBox3->isEnabled());
  EXPECT_EQ(Form->ComboBox3->palette().color(QPalette::Base), TestColours::Button);
  AddAt(9);
  Select("a.cpp");
  EXPECT_EQ(Marks(), (std::vector<std::string>{"9", "10"})) << "each file keeps its own";
  EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(WindowBookmarksTest, TextsKeptWhenAProjectOrAFailedLoadIsShown) {
  Open();
  Select("a.cpp");
  AddAt(3);
  Select("p.bpr");
  EXPECT_EQ(Stored(), std::vector<std::string>{Path("a.cpp") + ":3:alpha 3;"});
  Select("a.cpp");
  // Removed after the window has opened, so the tree still has an item to select but the load
  // fails.
  std::filesystem::remove(Path("b.cpp"));
  Select("b.cpp");  // not found: the viewer keeps a.cpp and its marks
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Form->Viewer->ShownFileName, Path("a.cpp"));
  EXPECT_EQ(Marks(), std::vector<std::string>{"3"});
  EXPECT_EQ(Stored(), std::vector<std::string>{Path("a.cpp") + ":3:alpha 3;"});
  // Loading the shown file again (its text replaced, its name the same) draws its marks again.
  Form->Viewer->ShowSourceFile(Path("a.cpp"));
  EXPECT_EQ(Marks(), std::vector<std::string>{"3"});
  EXPECT_EQ(BoxRows(), std::vector<std::string>{"3 (alpha 3;)"});
}

TEST_F(WindowBookmarksTest, StoredPerStartFolder) {
  Tree.Write("sub/c.cpp", Lines(10));
  Open();
  Select("a.cpp");
  AddAt(5);
  Form->ChangeStartFolder(Path("sub"));
  EXPECT_TRUE(Stored().empty());
  // The section is named after the start folder being left. The key is the line number joined to
  // the path, and the value is the line, a bar and the text.
  EXPECT_NE(Ini().find("[" + Path() + ".BookMarks]\n5" + Path("a.cpp") + "=5|alpha 5;\n"), std::string::npos)
      << Ini();
  Form->ChangeStartFolder(Path());
  Select("a.cpp");
  EXPECT_EQ(Marks(), std::vector<std::string>{"5"});
  AddAt(6);
  Form.reset();  // the window's end stores the bookmarks
  EXPECT_NE(Ini().find("6" + Path("a.cpp") + "=6|alpha 6;"), std::string::npos) << Ini();
}

TEST_F(WindowBookmarksTest, FailedWriteIsReportedAndTheFolderChanges) {
  Tree.MakeDir("sub");
  Open();
  Select("a.cpp");
  AddAt(5);
  // "blocker" is a file, so no folder of that name can hold the ini file and the write must fail.
  Form->BookMarks->IniPath = Config.Folder().Write("blocker") + "/KLDExperts.ini";
  Form->ChangeStartFolder(Path("sub"));
  EXPECT_EQ(Form->StartFolder, Path("sub"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Boxes[0].Text.startsWith("Cannot write file \"")) << Boxes[0].Text.toStdString();
  Form->ChangeStartFolder(Path());
  EXPECT_EQ(Stored(), std::vector<std::string>{Path("a.cpp") + ":5:alpha 5;"}) << "kept in memory";
}

TEST_F(WindowBookmarksTest, BoxAndAddDisabledWhileAScanRuns) {
  Open();
  Select("a.cpp");
  AddAt(5);
  // Both start as true, so the checks below fail if the callback never runs.
  bool boxEnabled = true, addEnabled = true;
  DuringNextScan([&] {
    addEnabled = Enabled(TCommandId::AddBookmarkAction);
    boxEnabled = Form->ComboBox3->isEnabled();
  });
  Execute(TCommandId::RefresAction);
  EXPECT_TRUE(RanDuringScan);
  EXPECT_FALSE(addEnabled);
  EXPECT_FALSE(boxEnabled);
  EXPECT_TRUE(Enabled(TCommandId::BookMarksAction));
}

TEST_F(WindowBookmarksTest, WindowSelectionRulesAndRemovingTwoRows) {
  Open();
  Select("b.cpp");
  AddAt(2);
  Select("a.cpp");
  AddAt(7);
  AddAt(4);
  WithBookmarkWindow([&](TBookmarkForm& form) {
    EXPECT_EQ(form.windowTitle(), "Bookmarks");
    EXPECT_GE(form.minimumWidth(), 400);
    ASSERT_EQ(form.ListView1->rowCount(), 3);
    EXPECT_EQ(form.ListView1->item(0, 1)->text(), "4") << "the list's order";
    EXPECT_EQ(form.ListView1->item(2, 2)->text(), "beta 2;");
    struct TRule {
      std::vector<int> Rows;
      bool Goto, Remove;
    } rules[] = {{{}, false, false}, {{1}, true, true}, {{0, 2}, false, true}};
    for (const TRule& rule : rules) {
      SelectRows(form, rule.Rows);
      EXPECT_EQ(form.GotoAction->isEnabled(), rule.Goto) << rule.Rows.size();
      EXPECT_EQ(form.GotoAndCloseAction->isEnabled(), rule.Goto);
      EXPECT_EQ(form.Button1->isEnabled(), rule.Goto);
      EXPECT_EQ(form.RemoveAction->isEnabled(), rule.Remove);
      EXPECT_TRUE(form.ClearAllAction->isEnabled());
      EXPECT_TRUE(form.AddAction->isEnabled());
    }
    // The rows are a.cpp 4, a.cpp 7 and b.cpp 2, whatever order they were added in, so a.cpp 7 is
    // left.
    form.Button3->click();  // rows 0 and 2: a mark of the shown file and one of another file
    ASSERT_EQ(form.ListView1->rowCount(), 1);
    EXPECT_EQ(form.ListView1->item(0, 1)->text(), "7");
    form.Button4->click();
  });
  EXPECT_EQ(Stored(), std::vector<std::string>{Path("a.cpp") + ":7:alpha 7;"});
  EXPECT_EQ(Marks(), std::vector<std::string>{"7"});
  EXPECT_EQ(BoxRows(), std::vector<std::string>{"7 (alpha 7;)"});
}

TEST_F(WindowBookmarksTest, GotoShowsTheFileAndCloses) {
  Open();
  Select("b.cpp");
  AddAt(30);
  Select("a.cpp");
  const int result = WithBookmarkWindow([&](TBookmarkForm& form) {
    // Row 0 is the only bookmark and belongs to b.cpp while a.cpp is shown, so the jump has to
    // change the file as well as the line.
    SelectRows(form, {0});
    emit form.ListView1->cellDoubleClicked(0, 0);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(SelectedPath(), Path("b.cpp"));
  EXPECT_EQ(Form->ViewerMarks()->CaretLine(), 30);
}

TEST_F(WindowBookmarksTest, AddTwiceGivesOneRow) {
  Open();
  Select("a.cpp");
  Form->ViewerMarks()->SetCaretLine(12);
  WithBookmarkWindow([&](TBookmarkForm& form) {
    EXPECT_EQ(form.ListView1->rowCount(), 0);
    EXPECT_FALSE(form.ClearAllAction->isEnabled());
    // Adds the main viewer's caret line, 12. The second click finds it already there and leaves
    // that row selected.
    form.Button2->click();
    form.Button2->click();
    ASSERT_EQ(form.ListView1->rowCount(), 1);
    EXPECT_EQ(form.ListView1->item(0, 1)->text(), "12");
    EXPECT_EQ(form.SelectedRows(), std::vector<int>{0});
  });
  EXPECT_EQ(Stored(), std::vector<std::string>{Path("a.cpp") + ":12:alpha 12;"});
}

TEST_F(WindowBookmarksTest, ResizingTheFilenameColumnKeepsTheSelection) {
  const std::string deep = "a/very/long/chain/of/folders/that/does/not/fit/in/a/narrow/column/";
  Tree.Write(deep + "x.cpp", Lines(5));
  Tree.Write(deep + "y.cpp", Lines(5));
  Open();
  Select(deep + "x.cpp");
  AddAt(1);
  Select(deep + "y.cpp");
  AddAt(2);
  WithBookmarkWindow([&](TBookmarkForm& form) {
    SelectRows(form, {1});
    form.ListView1->horizontalHeader()->resizeSection(0, 180);
    const QString narrow = form.ListView1->item(1, 0)->text();
    // Only the cell's text is shortened, and the file name at its end is kept. The entry behind
    // the row must not depend on that text, as the RowEntry check shows.
    EXPECT_TRUE(narrow.contains("...")) << narrow.toStdString();
    EXPECT_TRUE(narrow.endsWith("y.cpp"));
    form.ListView1->horizontalHeader()->resizeSection(0, 2000);
    EXPECT_EQ(form.ListView1->item(1, 0)->text().toStdString(), Path(deep + "y.cpp"));
    EXPECT_EQ(form.SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(form.RowEntry(1)->MarkLine, 2);
  });
}

TEST_F(WindowBookmarksTest, EnterAndEscClose) {
  Open();
  // No bookmark exists here, so Enter has to accept the window even with an empty list.
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    const int result = WithBookmarkWindow([&](TBookmarkForm& form) {
      form.ListView1->setFocus();
      QTest::keyClick(form.ListView1, static_cast<Qt::Key>(key));
    });
    EXPECT_EQ(result, key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
  }
}

TEST_F(WindowBookmarksTest, ClearAllLeavesNoSection) {
  Tree.MakeDir("sub");
  Open();
  Select("a.cpp");
  AddAt(3);
  // Leaving and returning writes the section and loads it again, so the clearing below has to
  // remove a section that is already on disk.
  Form->ChangeStartFolder(Path("sub"));
  Form->ChangeStartFolder(Path());
  ASSERT_EQ(Stored().size(), 1u);
  WithBookmarkWindow([&](TBookmarkForm& form) {
    form.Button5->click();
    EXPECT_EQ(form.ListView1->rowCount(), 0);
    form.Button4->click();
  });
  Form->ChangeStartFolder(Path("sub"));
  // Searches for the suffix alone, so it also shows that the empty list of "sub" left no section.
  EXPECT_EQ(Ini().find(".BookMarks"), std::string::npos) << Ini();
}
