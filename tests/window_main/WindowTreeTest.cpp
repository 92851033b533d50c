// The window's tree: kind filters and the filename mask with reselection, "Refresh branch",
// the folder images and the custom draw.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolTip>
#include <sys/stat.h>

#include "ImageLists.h"
#include "WindowTestUtil.h"

namespace {

// Expected dump with every kind shown. Folders come before files, and files are ordered by kind
// before name without regard to case: c.cpp and Unit1.cpp precede Unit1.h, and Unit2.pas comes
// last. notes.txt is written by SetUp but has no line here.
const char* const FullTree =
    "[root]\n"
    "  a\n"
    "    x.cpp\n"
    "    x.h\n"
    "  b\n"
    "    only.h\n"
    "  c.cpp\n"
    "  Unit1.cpp\n"
    "  Unit1.h\n"
    "  Unit2.pas\n";

class WindowTreeTest : public WindowTest {
protected:
  // The files go to disk before Open(), so the first scan already finds them. Each file holds its
  // own relative path as its text.
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* file : {"a/x.h", "a/x.cpp", "b/only.h", "c.cpp", "Unit1.cpp", "Unit1.h", "Unit2.pas", "notes.txt"})
      Tree.Write(file, file);
    Tree.MakeDir("e/f");  // only empty folders: left out
    Open();
  }
  QLineEdit* MaskEdit() { return Form->ComboBox2->lineEdit(); }
  // Sends key events instead of calling setText(), because QLineEdit reports textEdited only for
  // edits made by the user. The clear() keeps a mask left by an earlier step out of the new one.
  void TypeMask(const QString& text) {
    MaskEdit()->clear();
    QTest::keyClicks(MaskEdit(), text);
  }
};

// QIcon has no equality operator, so two icons count as the same when they render to identical
// pixels at 16 by 16.
bool SameImage(const QIcon& a, const QIcon& b) {
  return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

}  // namespace

// The selected path has to survive two rebuilds: one in which its item does not exist, and the
// next, which brings the item back.
TEST_F(WindowTreeTest, UncheckingAKindHidesItAndCheckingAgainReselects) {
  EXPECT_EQ(Dump(), FullTree);
  // Nothing selected since the full scan: the rebuild selects the start folder.
  EXPECT_TRUE(Execute(TCommandId::IncludeDelphiAction));
  EXPECT_EQ(SelectedPath(), Tree.Path());
  // Checks the Delphi kind again, so that the header filter is the only difference in the dumps
  // that follow.
  EXPECT_TRUE(Execute(TCommandId::IncludeDelphiAction));
  Select("a/x.h");
  EXPECT_TRUE(Execute(TCommandId::IncludeHeaderAction));
  EXPECT_FALSE(Checked(TCommandId::IncludeHeaderAction));
  // With every kind shown the filter has its six low bits set, 63. Hiding headers clears the bit
  // worth 8 and leaves 55.
  EXPECT_EQ(Form->KindFilter, 63 & ~8);
  EXPECT_EQ(Dump(), "[root]\n  a\n    x.cpp\n  c.cpp\n  Unit1.cpp\n  Unit2.pas\n");
  // The selected header has no item any more, and the selection must not slip to a neighbour such
  // as a/x.cpp.
  EXPECT_EQ(Form->SelectedItem(), nullptr);
  EXPECT_EQ(Form->FindNodeByPath(LowerCase(Path("a/x.h"))), nullptr) << "a hidden file has no item";
  // Folder b held nothing but a header, so it left the view together with its file and the path
  // cannot be selected.
  EXPECT_FALSE(Form->SelectPath(Path("b/only.h")));

  EXPECT_TRUE(Execute(TCommandId::IncludeHeaderAction));
  EXPECT_EQ(Dump(), FullTree);
  EXPECT_EQ(SelectedPath(), Path("a/x.h")) << "the item selected before is selected again";
  EXPECT_EQ(Form->Viewer->ShownFileName, Path("a/x.h"));
  EXPECT_TRUE(Boxes.empty());
}

// The cases fix how typed text becomes a mask. Surrounding blanks go. A dot in second place stays,
// as in "*.cpp" and "x.h", while a dot further along cuts the mask there: "Unit*.cpp" becomes
// "Unit*" and so finds the header and the Pascal file too. "Unit1.cpp" becomes "Unit1", which has
// to match the whole file name and finds nothing.
TEST_F(WindowTreeTest, TypedMaskAppliesOnTheCommandAndItsDotRule) {
  struct TCase {
    const char* Text;
    const char* Mask;
    const char* Tree;
  } cases[] = {
      {"Unit*.cpp", "Unit*", "[root]\n  Unit1.cpp\n  Unit1.h\n  Unit2.pas\n"},
      {"Unit1.cpp", "Unit1", "[root]\n"},
      {"*.cpp", "*.cpp", "[root]\n  a\n    x.cpp\n  c.cpp\n  Unit1.cpp\n"},
      {" x.h ", "x.h", "[root]\n  a\n    x.h\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // The cases build on each other: each starts from the view the previous one filtered. For
    // "*.cpp" this is the bare root left by "Unit1". Typing must leave exactly that view, not the
    // full tree.
    const std::string before = Dump();
    TypeMask(c.Text);
    EXPECT_FALSE(Checked(TCommandId::FileNameFilterAction)) << "typing unchecks";
    EXPECT_EQ(Dump(), before) << "typing leaves the view";
    EXPECT_TRUE(Execute(TCommandId::FileNameFilterAction));
    EXPECT_TRUE(Checked(TCommandId::FileNameFilterAction));
    EXPECT_EQ(Form->FileMask, c.Mask);
    EXPECT_EQ(Dump(), c.Tree);
    // The newest entry is at index 0, and it is the mask after the dot rule and trimming, not the
    // text as typed.
    EXPECT_EQ(Form->MaskHistory[0], c.Mask);
  }
  // Enter in the box applies the typed mask as the command does.
  TypeMask("*.h");
  QTest::keyClick(MaskEdit(), Qt::Key_Return);
  EXPECT_TRUE(Checked(TCommandId::FileNameFilterAction));
  EXPECT_EQ(Form->FileMask, "*.h");
  EXPECT_EQ(Dump(), "[root]\n  a\n    x.h\n  b\n    only.h\n  Unit1.h\n");
  EXPECT_EQ(Form->MaskHistory[0], "*.h");
  EXPECT_EQ(MaskEdit()->text(), "*.h");
  // Blanks only: the command unchecks itself and the view stays.
  const std::string before = Dump();
  // The mask "*.h" is still in force here, so the dump must stay that of the headers and not fall
  // back to the full tree.
  TypeMask("   ");
  EXPECT_TRUE(Execute(TCommandId::FileNameFilterAction));
  EXPECT_FALSE(Checked(TCommandId::FileNameFilterAction));
  EXPECT_EQ(Dump(), before);
  // Unchecked with a mask in the box: the mask no longer applies.
  TypeMask("Unit*");
  // The first call checks the command and applies "Unit*". The second unchecks it, which must
  // bring back all files although the text is still in the box.
  EXPECT_TRUE(Execute(TCommandId::FileNameFilterAction));
  EXPECT_TRUE(Execute(TCommandId::FileNameFilterAction));
  EXPECT_EQ(Dump(), FullTree);
}

// A change of the box's text applies the mask only if it comes from a pick in the dropped list.
// MaskListDropped carries that difference: it is set while the list is open and cleared by a pick,
// by closing the list or by typing.
TEST_F(WindowTreeTest, OnlyAPickFromTheMaskListAppliesIt) {
  // The history puts the latest addition first, so "Unit1*" becomes row 0 and "*.pas" row 1.
  Form->MaskHistory.Add("*.pas");
  Form->MaskHistory.Add("Unit1*");
  // This text matches neither entry, so the result below can come only from the pick.
  TypeMask("zzz");
  Form->ComboBox2->showPopup();
  QAbstractItemView* list = Form->ComboBox2->view();
  ASSERT_EQ(Form->ComboBox2->count(), 2) << "the list is the history";
  EXPECT_EQ(Form->ComboBox2->itemText(0), "Unit1*");
  EXPECT_TRUE(Form->MaskListDropped);
  // Clicks the second row, "*.pas", at its place in the view. The click goes to the viewport
  // because visualRect() is in viewport coordinates and an item view takes its mouse events there.
  const QRect row = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Form->ComboBox2->currentText(), "*.pas");
  EXPECT_TRUE(Checked(TCommandId::FileNameFilterAction)) << "a pick applies the mask";
  EXPECT_EQ(Form->FileMask, "*.pas");
  EXPECT_EQ(Dump(), "[root]\n  Unit2.pas\n");
  EXPECT_FALSE(Form->MaskListDropped);

  // Dropped and closed again without a pick: the next change is no pick.
  Form->ComboBox2->showPopup();
  Form->ComboBox2->hidePopup();
  EXPECT_FALSE(Form->MaskListDropped);
  // Dropped, then a key typed: no pick either.
  Form->ComboBox2->showPopup();
  // The key goes to the edit while the list is still open. It must clear the flag before the text
  // change is handled, or the half-typed mask would be applied as a pick.
  QTest::keyClicks(MaskEdit(), "x");
  EXPECT_FALSE(Form->MaskListDropped);
  EXPECT_FALSE(Checked(TCommandId::FileNameFilterAction));
  Form->ComboBox2->hidePopup();
  // The view is still the one from the pick of "*.pas": neither the closed list nor the typed key
  // has rebuilt it.
  EXPECT_EQ(Dump(), "[root]\n  Unit2.pas\n");
}

// Refreshing on a file rereads the folder that holds it, with its subfolders, and leaves the items
// outside that folder alone.
TEST_F(WindowTreeTest, RefreshOnAFileRereadsItsFolderSortsEveryLevelAndReselects) {
  Select("a/x.h");
  // Kept only to compare addresses after the refresh: the same address shows that the item of
  // another folder was not created anew.
  QTreeWidgetItem* untouched = Item("b/only.h");
  // New content, made in descending order so no enumeration order comes out sorted.
  for (const char* name : {"sub/y.h", "sub/w.h", "sub/u.cpp", "n.pas", "m.cpp", "d/z.h", "d/k.h"})
    Tree.Write(std::string("a/") + name);
  std::filesystem::remove(Path("a/x.cpp"));
  // Forgets what Select() showed, so that the list holds only what the refresh itself shows.
  Form->Shown.clear();
  EXPECT_TRUE(Execute(TCommandId::RefresAction));

  EXPECT_TRUE(Boxes.empty()) << "no file was shown that is gone";
  // Showing a/x.h again, or nothing at all, is accepted. Any other path would mean that the
  // selection wandered over a neighbour while items were being replaced.
  for (const std::string& shown : Form->Shown) EXPECT_EQ(shown, Path("a/x.h")) << "no other file shown";
  // Folders come first, then sources, headers and Pascal files. By name alone n.pas would stand
  // before x.h.
  EXPECT_EQ(ChildTexts("a"), (std::vector<std::string>{"d", "sub", "m.cpp", "x.h", "n.pas"}));
  EXPECT_EQ(ChildTexts("a/sub"), (std::vector<std::string>{"u.cpp", "w.h", "y.h"}));
  EXPECT_EQ(ChildTexts("a/d"), (std::vector<std::string>{"k.h", "z.h"}));
  EXPECT_TRUE(Item("a")->isExpanded());
  EXPECT_EQ(SelectedPath(), Path("a/x.h"));
  EXPECT_EQ(Form->Viewer->ShownFileName, Path("a/x.h"));
  EXPECT_EQ(Item("b/only.h"), untouched) << "the rest of the tree stays as it was";
}

// When the current item is removed, Qt's item views move on to a neighbour by themselves. Here
// that would be x.h, so the test makes sure that it is neither selected nor shown.
TEST_F(WindowTreeTest, RefreshAfterTheSelectedFileWentSelectsNothing) {
  Select("a/x.cpp");
  std::filesystem::remove(Path("a/x.cpp"));
  Form->Shown.clear();
  EXPECT_TRUE(Execute(TCommandId::RefresAction));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(Form->Shown.empty()) << "no other file shown";
  EXPECT_EQ(ChildTexts("a"), std::vector<std::string>{"x.h"});
  EXPECT_EQ(SelectedPath(), "(none)");
  EXPECT_EQ(Form->CurrentTreeNode, nullptr);
}

// The folder holding c.cpp is the start folder itself, so refreshing it means reading everything.
// The new file in b proves that the scan went beyond the top level.
TEST_F(WindowTreeTest, RefreshOnAFileUnderTheStartFolderRunsAFullScan) {
  Select("c.cpp");
  Tree.Write("Alpha.h");
  Tree.Write("b/more.h");
  EXPECT_TRUE(Execute(TCommandId::RefresAction));
  // Alpha.h comes after both sources because the kind is compared before the name.
  EXPECT_EQ(ChildTexts(""), (std::vector<std::string>{"a", "b", "c.cpp", "Unit1.cpp", "Alpha.h",
                                                       "Unit1.h", "Unit2.pas"}));
  EXPECT_EQ(ChildTexts("b"), (std::vector<std::string>{"more.h", "only.h"}));
  EXPECT_FALSE(Item()->isExpanded());
  EXPECT_EQ(SelectedPath(), "(none)") << "a full scan selects nothing";
}

// The image must follow the expanded state in both directions, and must stay tied to the file kind
// for items that are not folders.
TEST_F(WindowTreeTest, FoldersShowTheOpenImageWhileExpanded) {
  QTreeWidgetItem* folder = Item("a");
  EXPECT_TRUE(SameImage(folder->icon(0), TreeImage(imgFolderClosed)));
  folder->setExpanded(true);
  EXPECT_TRUE(SameImage(folder->icon(0), TreeImage(imgFolderOpen)));
  folder->setExpanded(false);
  EXPECT_TRUE(SameImage(folder->icon(0), TreeImage(imgFolderClosed)));
  EXPECT_TRUE(SameImage(Item("c.cpp")->icon(0), TreeImage(imgCppSource)));

  // "*" expands every item below, files too: only the folders change image.
  Form->TreeView1->setFocus();
  // The asterisk key expands everything below the current item, so the root has to be current to
  // reach the whole tree.
  Form->TreeView1->setCurrentItem(Item());
  QTest::keyClick(Form->TreeView1, Qt::Key_Asterisk);
  EXPECT_TRUE(Item("a")->isExpanded());
  EXPECT_TRUE(SameImage(Item("a")->icon(0), TreeImage(imgFolderOpen)));
  EXPECT_TRUE(SameImage(Item("a/x.cpp")->icon(0), TreeImage(imgCppSource)));
  EXPECT_TRUE(SameImage(Item("Unit2.pas")->icon(0), TreeImage(imgPascalSource)));
}

namespace {

// The longest horizontal run of pixels of exactly one colour, and whether the colour occurs.
int LongestRun(const QImage& image, const QColor& colour) {
  int longest = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      // A pixel of another colour sets the run back to 0, and each row starts at 0 again. A row
      // with the colour at pixels 1, 2, 4, 5 and 6 counts 1, 2, 0, 1, 2, 3 and gives 3.
      run = image.pixelColor(x, y).rgb() == colour.rgb() ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

class WindowDrawTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* file : {"formunit.cpp", "formunit.dfm", "pasform.pas", "pasform.dfm",
                             "readonly.h", "plain.cpp"})
      Tree.Write(file);
    // The mode is set before Open(), so that the scan already meets the file as read-only.
    chmod(Path("readonly.h").c_str(), 0444);
    Open();
    // Items under a collapsed folder have no visible rectangle, so Row() would have nothing to
    // grab without this.
    Item()->setExpanded(true);
  }
  // The row of an item as painted in the tree.
  QImage Row(const std::string& rel) {
    QTreeWidgetItem* item = Item(rel);
    const QRect rect = Form->TreeView1->visualItemRect(item);
    // visualItemRect() is in viewport coordinates, so the picture must be taken from the viewport
    // and not from the tree widget, whose frame would shift it.
    return Form->TreeView1->viewport()->grab(rect).toImage();
  }
  int TextWidth(const std::string& rel) {
    return Form->TreeView1->fontMetrics().horizontalAdvance(QString::fromStdString(rel));
  }
};

}  // namespace

TEST_F(WindowDrawTest, FormSourcesAreNavyAndUnderlinedReadOnlyFilesGreyUnlessSelected) {
  using namespace TestColours;
  struct TCase {
    const char* Name;
    QColor Colour;      // of the text when not selected
    bool Underlined;
  } cases[] = {
      {"formunit.cpp", Navy, true},
      {"pasform.pas", Navy, true},
      {"readonly.h", Gray, false},
      {"plain.cpp", Text, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Tells an underline from the strokes of letters: only a line under the text runs unbroken
    // over three quarters of its width. For a name 80 pixels wide the limit is 60.
    const int underline = TextWidth(c.Name) * 3 / 4;
    // The previous case left its row selected. Both the selection and the current item are
    // cleared, so that the row is painted in its plain colours.
    Form->TreeView1->clearSelection();
    Form->TreeView1->setCurrentItem(nullptr);
    QImage row = Row(c.Name);
    // A single pixel of the exact colour is enough, since smoothed letter edges are blended with
    // the background.
    EXPECT_GT(LongestRun(row, c.Colour), 0) << "text in its colour";
    for (const QColor& other : {Navy, Gray, Text}) {
      if (other != c.Colour) {
        EXPECT_EQ(LongestRun(row, other), 0);
      }
    }
    EXPECT_EQ(LongestRun(row, c.Colour) >= underline, c.Underlined);

    Select(c.Name);
    row = Row(c.Name);
    EXPECT_GT(LongestRun(row, HighlightedText), 0) << "selected: the selection colours";
    EXPECT_EQ(LongestRun(row, Navy), 0);
    EXPECT_EQ(LongestRun(row, Gray), 0);
    // Selecting a row changes its colour but not its underline, so the underline is now looked for
    // in the selection's text colour.
    EXPECT_EQ(LongestRun(row, HighlightedText) >= underline, c.Underlined);
  }
}

TEST_F(WindowTest, RebuildKeepsOpenFoldersOpenAndTheSelectionInView) {
  Tree.Write("a/x.cpp");
  Tree.Write("b/y.cpp");
  // Counting from 100 keeps all names at three digits, so name order equals number order and
  // f159.h is the last of 60 rows, far down the list.
  for (int i = 0; i < 60; ++i) Tree.Write("many/f" + std::to_string(100 + i) + ".h");
  Open();
  Item()->setExpanded(true);
  Item("a")->setExpanded(true);
  Item("many")->setExpanded(true);
  Select("many/f159.h");
  for (int rebuild = 0; rebuild < 2; ++rebuild) {  // a kind hidden, then shown again
    EXPECT_TRUE(Execute(TCommandId::IncludeDelphiAction));
    // Lets pending layout and scrolling finish before item positions are measured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Item("a")->isExpanded());
    // Folder b was never opened. A rebuild that simply expanded everything would pass the check on
    // a but fail here.
    EXPECT_FALSE(Item("b")->isExpanded());
    EXPECT_EQ(SelectedPath(), Path("many/f159.h"));
    const QRect shown = Form->TreeView1->viewport()->rect();
    // The whole row must lie inside the viewport, not just a part of it.
    EXPECT_TRUE(shown.contains(Form->TreeView1->visualItemRect(Item("many/f159.h"))));
  }
}

TEST_F(WindowTest, LongNamesScrollSidewaysAndACutOneShowsItsPathAsToolTip) {
  const std::string longName = std::string(120, 'n') + ".cpp";
  Tree.Write(longName);
  Tree.Write("s.cpp");
  Open();
  Item()->setExpanded(true);
  Form->resize(600, 400);
  // Gives the tree about 120 pixels, far less than a name of 124 characters needs, while "s.cpp"
  // still fits.
  Form->Splitter1->setSizes({120, 480});
  QCoreApplication::processEvents();
  QTreeWidget* tree = Form->TreeView1;
  EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);

  // The short item first: a tip hides only after a delay.
  const auto toolTipOf = [tree](QTreeWidgetItem* item) {
    // The point lies a little inside the item's row, measured from its top left corner. The event
    // needs it twice: in viewport coordinates to find the item and in global ones to place the
    // tip.
    const QPoint at = tree->visualItemRect(item).topLeft() + QPoint(30, 3);
    QHelpEvent event(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(toolTipOf(Item("s.cpp")), QString());
  EXPECT_EQ(toolTipOf(Item(longName)), QString::fromStdString(Path(longName)));
}
