// The start folder commands and the commands that act on the window itself.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <set>

#include "SelectFolderForm.h"
#include "SourceViewer.h"
#include "WindowTestUtil.h"

namespace {

// Reads the texts from top to bottom, so a test can compare the box with DirHistory entry by
// entry, order included.
std::vector<std::string> BoxEntries(QComboBox* box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i).toStdString());
  return entries;
}

// Writes two sibling folders, "a" with a nested "deep" and "b", but creates no window. Each test
// does that itself, because the start folder and the stored settings must be in place before the
// window reads them.
class WindowCommandsTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Tree.Write("a/x.h");
    Tree.Write("a/deep/y.h");
    Tree.Write("b/z.cpp");
  }
  // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal is
  // emitted by hand after the index is set.
  void Pick(int index) {
    Form->ComboBox1->setCurrentIndex(index);
    emit Form->ComboBox1->activated(index);
  }
};

}  // namespace

TEST_F(WindowCommandsTest, PickingAStartFolderRescansAndMovesItToTheTop) {
  WriteCompleteSettings({Path("a"), Path("b")});
  Create();
  Show();
  Select("x.h");
  // The root item's address serves as the mark of a rebuild: a scan replaces the items, so an
  // unchanged pointer, together with the file still shown, means that no scan ran.
  QTreeWidgetItem* root = Item();
  Pick(0);
  EXPECT_EQ(Item(), root) << "the current folder again: nothing happens";
  EXPECT_EQ(Form->Viewer->ShownFileName, Path("a/x.h"));

  // Index 1 is still "b" because the pick before changed nothing. The picked folder moves to the
  // front, so [a, b] becomes [b, a] and the box must then point at index 0.
  Pick(1);
  EXPECT_EQ(Form->StartFolder, Path("b"));
  EXPECT_EQ(Dump(), "[root]\n  z.cpp\n");
  EXPECT_EQ(Form->Viewer->ShownFileName, "") << "the viewer is cleared";
  EXPECT_EQ(Form->DirHistory.Items(), (std::vector<std::string>{Path("b"), Path("a")}));
  EXPECT_EQ(BoxEntries(Form->ComboBox1), Form->DirHistory.Items());
  EXPECT_EQ(Form->ComboBox1->currentIndex(), 0);
}

TEST_F(WindowCommandsTest, UpperFolderKeepsTheDelimiterAndStopsAtTheRoot) {
  OpenAt(Path("a/deep"));
  EXPECT_TRUE(Enabled(TCommandId::GoUpperDirAction));
  EXPECT_TRUE(Execute(TCommandId::GoUpperDirAction));
  // The parent of "a/deep" is taken up to and including the slash, giving "a/". It enters the
  // history as a new first entry and the old start folder stays behind it.
  EXPECT_EQ(Form->StartFolder, Path("a") + "/");
  EXPECT_EQ(Form->DirHistory.Items(), (std::vector<std::string>{Path("a") + "/", Path("a/deep")}));
  EXPECT_EQ(Dump(), "[root]\n  deep\n    y.h\n  x.h\n");
  // Paths below a start folder that ends in the delimiter are found again after a rebuild.
  Select("deep/y.h");
  EXPECT_EQ(SelectedPath(), Path("a/deep/y.h"));
  // Toggling the C++ filter rebuilds the tree, and y.h is a header, so it is listed in either
  // state. The selection can only come back if joining "a/" and "deep/y.h" doesn't double the
  // slash.
  EXPECT_TRUE(Execute(TCommandId::IncludeCppAction));
  EXPECT_EQ(SelectedPath(), Path("a/deep/y.h"));

  // The rule alone, without scanning the whole file system: "/a" has the parent "/", "/" none.
  const std::string kept = Form->StartFolder;
  // Only the field is set, so the command's rule is evaluated without a scan of these folders.
  for (const auto& [folder, enabled] : {std::pair<const char*, bool>{"/a", true}, {"/", false}, {"", false}}) {
    Form->StartFolder = folder;
    EXPECT_EQ(Enabled(TCommandId::GoUpperDirAction), enabled) << "start folder \"" << folder << "\"";
  }
  // Puts the real folder back, as the last pass of the loop left an empty path in the window.
  Form->StartFolder = kept;
}

TEST_F(WindowCommandsTest, SelectAnotherFolderTakesTheChosenFolderOnOkOnly) {
  Open();
  // Cancel has to come first: it leaves the start folder at Tree.Path(), which the second pass
  // again expects as the chooser's starting point. OK then moves it to "b".
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "OK" : "Cancel");
    std::string startedAt;
    // Replaces the modal run of the dialog. The folder is set in both passes, so the returned
    // result alone decides whether it is used. A failed cast returns Rejected by hand, since
    // gtest's ASSERT macros can't be used in a lambda that returns a value.
    SetDialogRunner([&](QDialog& dialog) {
      auto* chooser = dynamic_cast<TSelectFolderForm*>(&dialog);
      EXPECT_NE(chooser, nullptr);
      if (!chooser) return int(QDialog::Rejected);
      startedAt = chooser->Directory();
      chooser->SetDirectory(Path("b"));
      return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    EXPECT_TRUE(Execute(TCommandId::SelDirAction));
    EXPECT_EQ(startedAt, Tree.Path()) << "the chooser starts at the box's folder";
    EXPECT_EQ(Form->StartFolder, accept ? Path("b") : Tree.Path());
  }
  EXPECT_EQ(Dump(), "[root]\n  z.cpp\n");
}

TEST_F(WindowCommandsTest, AddAsNewRootStartsAtTheSelectedFolder) {
  Open();
  Select("a/x.h");
  EXPECT_FALSE(Enabled(TCommandId::AddNewRootAction)) << "a file is selected";
  Select("a");
  EXPECT_TRUE(Execute(TCommandId::AddNewRootAction));
  EXPECT_EQ(Form->StartFolder, Path("a"));
  EXPECT_EQ(Form->DirHistory[0], Path("a"));
}

TEST_F(WindowCommandsTest, HideTreeAndHideFileViewExcludeEachOtherAndRestoreTheWidth) {
  Open();
  // The two sizes and the handle add up to the splitter's width, e.g. 300 + 495 + 5 for a width of
  // 800. With any other sum QSplitter would share out the difference and the tree would not be
  // exactly 300 wide.
  Form->Splitter1->setSizes({300, Form->Splitter1->width() - 300 - Form->Splitter1->handleWidth()});
  ASSERT_EQ(Form->Panel1->width(), 300);

  EXPECT_TRUE(Execute(TCommandId::HideEditViewAction));
  // Lets the splitter lay out its panels again before their widths are read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Checked(TCommandId::HideEditViewAction));
  EXPECT_FALSE(Form->Panel2->isVisible());
  EXPECT_TRUE(Form->Panel1->isVisible());
  EXPECT_GT(Form->Panel1->width(), 300) << "the tree fills the middle";
  EXPECT_FALSE(Enabled(TCommandId::HideTreeAction));
  EXPECT_FALSE(Execute(TCommandId::HideTreeAction));
  // Closing saves the settings while the tree is stretched over the whole middle, so the stored
  // value has to be the width remembered from before the hiding, not the current one.
  Form->close();
  EXPECT_EQ(StoredInteger("Panel1Width"), 300) << "the saved width while the view is hidden";
  Form->show();

  EXPECT_TRUE(Execute(TCommandId::HideEditViewAction));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form->Panel2->isVisible());
  EXPECT_EQ(Form->Panel1->width(), 300);
  EXPECT_TRUE(Enabled(TCommandId::HideTreeAction));

  // The same exclusion from the other side: a hidden tree locks the file view's command until a
  // second run brings the tree back at its old width.
  EXPECT_TRUE(Execute(TCommandId::HideTreeAction));
  EXPECT_FALSE(Form->Panel1->isVisible());
  EXPECT_TRUE(Form->Panel2->isVisible());
  EXPECT_FALSE(Enabled(TCommandId::HideEditViewAction));
  EXPECT_TRUE(Execute(TCommandId::HideTreeAction));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form->Panel1->isVisible());
  EXPECT_EQ(Form->Panel1->width(), 300);
  EXPECT_TRUE(Enabled(TCommandId::HideEditViewAction));
}

TEST_F(WindowCommandsTest, StayOnTopIsAppliedInPlaceAndStoredAsStayOnTop) {
  Open();
  // Changing window flags in Qt hides the window until it is shown again, so both the bounds and
  // the visibility are compared after the command.
  const QRect bounds = Form->geometry();
  EXPECT_TRUE(Execute(TCommandId::StayOnTopAction));
  EXPECT_TRUE(Checked(TCommandId::StayOnTopAction));
  EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Form->geometry(), bounds);
  EXPECT_TRUE(Form->isVisible());
  Form->close();
  EXPECT_EQ(StoredInteger("StayOnTop"), 1);

  // The first window is destroyed before the next is created, so the checked state can only come
  // from the stored settings. Switching it off again covers the stored 0 as well as the 1.
  Form.reset();
  Create();
  EXPECT_TRUE(Checked(TCommandId::StayOnTopAction));
  EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  Show();
  EXPECT_TRUE(Execute(TCommandId::StayOnTopAction));
  EXPECT_FALSE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  Form->close();
  EXPECT_EQ(StoredInteger("StayOnTop"), 0);
}

TEST_F(WindowCommandsTest, StartFolderThatIsGoneShowsTheRootAlone) {
  // The fixture never writes "gone". The path is kept as the start folder, the scan ends with no
  // children under the root, and no message box appears.
  OpenAt(Path("gone"));
  EXPECT_EQ(Form->StartFolder, Path("gone"));
  EXPECT_EQ(Dump(), "[root]\n");
  EXPECT_FALSE(Form->Busy);
  EXPECT_TRUE(Boxes.empty());
  Select("");
  EXPECT_EQ(Form->Viewer->ShownFileName, "") << "no readme: the empty view";
}

// Walks the command table and checks each row against the window. A built row needs both a rule
// and a handler, any other row must have neither and refuse to run.
TEST_F(WindowCommandsTest, EveryCommandRowHasItsActionARuleAHandlerAndAPlace) {
  Create();
  Show();
  std::set<std::string> names;
  for (const TCommandRow& row : CommandTable()) {
    SCOPED_TRACE(row.Name);
    TAction* action = Form->Action(row.Id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName().toStdString(), row.Name);
    EXPECT_TRUE(names.insert(row.Name).second) << "names are unique";
    EXPECT_EQ(Form->ActionList1->Find(row.Name), action) << "the list finds the row's action";

    const TCommandBinding binding = Form->CommandBinding(row.Id);
    if (row.Built()) {
      EXPECT_TRUE(binding.Enabled) << "a rule";
      EXPECT_TRUE(binding.Execute) << "a handler";
      EXPECT_TRUE(action->OnExecute);
    } else {
      EXPECT_FALSE(binding.Enabled || binding.Execute) << "a later subsystem's command is not bound";
      EXPECT_FALSE(Enabled(row.Id)) << "and stays disabled";
      EXPECT_FALSE(Execute(row.Id));
    }

    bool placed = false;
    // An action may also be associated with other objects, such as a plain widget; only a menu or
    // a tool bar counts as a place where the user can find the command.
    for (QObject* place : action->associatedObjects())
      placed = placed || qobject_cast<QMenu*>(place) || qobject_cast<QToolBar*>(place);
    EXPECT_TRUE(placed) << "in a menu, a popup or a tool bar";
  }
  EXPECT_EQ(Form->ActionList1->Actions().size(), CommandCount) << "no action outside the table";
}

namespace {

// A menu's items as texts, "-" for a separator, "[name]" for a submenu.
std::vector<std::string> MenuItems(const QMenu* menu) {
  std::vector<std::string> items;
  for (const QAction* item : menu->actions()) {
    if (item->isSeparator())
      items.push_back("-");
    else if (item->menu())
      items.push_back("[" + item->text().toStdString() + "]");
    else
      items.push_back(item->text().toStdString());
  }
  return items;
}

// Null when no top-level menu has exactly this title; callers check for it before they use the
// menu.
QMenu* MainMenu(TBCBTarnwickForm& form, const QString& title) {
  for (QAction* item : form.menuBar()->actions())
    if (item->text() == title) return item->menu();
  return nullptr;
}

QAction* ItemOf(const QMenu* menu, const QString& text) {
  for (QAction* item : menu->actions())
    if (item->text() == text) return item;
  return nullptr;
}

}  // namespace

TEST_F(WindowCommandsTest, SearchMenuSeparatesItsSubmenusAndItemsShowTheirOwnHints) {
  Open();
  QMenu* search = MainMenu(*Form, "Search");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(MenuItems(search), (std::vector<std::string>{"Find", "Find folder or file", "Find next", "-",
                                                         "[Find in files]", "-", "[Files Filter]"}));

  struct TOwnHint {
    QMenu* Menu;
    const char* Text;
    TCommandId Id;
    const char* StatusTip;
  };
  // Each of these items has a status tip that differs from its command's, so it must be an action
  // of its own that follows the command rather than the command's action itself.
  const TOwnHint cases[] = {
      {MainMenu(*Form, "Service"), "Hide tree", TCommandId::HideTreeAction, "Hide files tree view"},
      {Form->PopupMenu2, "Add module", TCommandId::AddModuleAction,
       "Add current module into current active project"},
  };
  for (const TOwnHint& c : cases) {
    SCOPED_TRACE(c.Text);
    ASSERT_NE(c.Menu, nullptr);
    QAction* item = ItemOf(c.Menu, c.Text);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->statusTip().toStdString(), c.StatusTip);
    EXPECT_NE(Form->Action(c.Id)->statusTip(), item->statusTip()) << "the command keeps its own";
    // Runs the rules first, so the item is compared with the command's current enabled state.
    Form->ActionList1->Update();
    EXPECT_EQ(item->isEnabled(), Form->Action(c.Id)->isEnabled());
  }
  // The item runs its command.
  QAction* hideTree = ItemOf(MainMenu(*Form, "Service"), "Hide tree");
  // The loop above has already asserted that this item exists. One trigger must reach the command,
  // and the checked state must come back to the item.
  hideTree->trigger();
  EXPECT_TRUE(Checked(TCommandId::HideTreeAction));
  EXPECT_TRUE(hideTree->isChecked());
  EXPECT_TRUE(Form->Panel1->isHidden());
}
