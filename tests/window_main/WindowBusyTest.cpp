// The window while a worker runs: the commands that change the tree are disabled, popup menus
// are suppressed, the start folder box ignores picks, Esc is the progress window's Cancel; and
// the keys the window handles itself.
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "ShowProgress.h"
#include "SimpleProgressForm.h"
#include "SourceViewer.h"
#include "WindowTestUtil.h"

#include <Qsci/qsciscintilla.h>

namespace {

// Off while a scan or a find in files runs.
const TCommandId TreeCommands[] = {
    TCommandId::SelDirAction,         TCommandId::RefresAction,        TCommandId::IncludePGAction,   TCommandId::IncludeProjectsAction,
    TCommandId::IncludeBPKAction,     TCommandId::IncludeCppAction,    TCommandId::IncludeHeaderAction, TCommandId::IncludeDelphiAction,
    TCommandId::FileNameFilterAction, TCommandId::AddNewRootAction,    TCommandId::GoUpperDirAction};
// On whatever runs.
const TCommandId AlwaysCommands[] = {TCommandId::StayOnTopAction, TCommandId::HideTreeAction, TCommandId::HideEditViewAction};

class WindowBusyTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Tree.Write("top/sub/x.cpp");
    Tree.Write("top/y.h");
    Tree.Write("other/z.h");
    WriteCompleteSettings({Path("top"), Path("other")});
    Create();
    Show();
    Form->ComboBox2->setEditText("*.h");  // the mask command needs a text
    Select("sub");                        // "Add as new root" needs a folder
  }

  // Each command's state, with a message for the first that is not as expected.
  void ExpectTreeCommands(bool enabled, const char* when) {
    for (TCommandId name : TreeCommands) EXPECT_EQ(Enabled(name), enabled) << name << " " << when;
    for (TCommandId name : AlwaysCommands) EXPECT_TRUE(Enabled(name)) << name << " " << when;
  }
  // The popups of the tree, the viewer and the results list.
  void ExpectPopups(bool shown, const char* when) {
    EXPECT_EQ(PopupFor(Form->TreeView1), shown ? Form->PopupMenu1 : nullptr) << when;
    EXPECT_EQ(PopupFor(Form->Viewer->Viewer), shown ? Form->PopupMenu2 : nullptr) << when;
    EXPECT_EQ(PopupFor(Form->ListView1), shown ? Form->PopupMenu3 : nullptr) << when;
  }
  // A pick of the other start folder in the box.
  void PickOtherFolder() {
    Form->ComboBox1->setCurrentIndex(1);
    emit Form->ComboBox1->activated(1);
  }
};

}  // namespace

TEST_F(WindowBusyTest, ScanDisablesTreeCommandsPopupsAndTheStartFolderBox) {
  ExpectTreeCommands(true, "idle");
  ExpectPopups(true, "idle");
  ASSERT_NE(Form->FindNodeByPath(LowerCase(Path("top/y.h"))), nullptr);

  QTreeWidgetItem* foundWhileBusy = Item();
  DuringNextScan([&] {
    EXPECT_TRUE(Form->Busy);
    ExpectTreeCommands(false, "while scanning");
    ExpectPopups(false, "while scanning");
    foundWhileBusy = Form->FindNodeByPath(LowerCase(Path("top")));
    EXPECT_EQ(Form->StatusPanels[1]->text().toStdString(), "Scanning folder \"" + Path("top") + "\"...")
        << "the progress text is the status bar's hint";
    PickOtherFolder();
  });
  Select("");
  EXPECT_TRUE(Execute(TCommandId::RefresAction));
  ASSERT_TRUE(RanDuringScan);
  EXPECT_EQ(foundWhileBusy, nullptr) << "no lookup while the worker may append";
  EXPECT_EQ(Form->StartFolder, Path("top")) << "a pick while busy does nothing";
  EXPECT_EQ(Form->ComboBox1->currentIndex(), 0);
  Select("sub");  // a full scan selects nothing
  ExpectTreeCommands(true, "after the scan");
}

TEST_F(WindowBusyTest, FindInFilesRunningDisablesTheSameAndSuppressesPopups) {
  Form->FindRunning = true;
  ExpectTreeCommands(false, "while finding");
  ExpectPopups(false, "while finding");
  PickOtherFolder();
  EXPECT_EQ(Form->StartFolder, Path("top"));
  Form->FindRunning = false;
  PickOtherFolder();
  EXPECT_EQ(Form->StartFolder, Path("other"));
}

TEST_F(WindowBusyTest, EscCancelsTheScanWhileTheProgressWindowIsUpElseClosesTheWindow) {
  bool progressHidden = false, windowShown = false;
  DuringNextScan([&] {
    ASSERT_NE(ProgressForm(), nullptr);
    ASSERT_TRUE(ProgressForm()->isVisible());
    QApplication::setActiveWindow(Form.get());
    Form->TreeView1->setFocus();
    QTest::keyClick(Form->TreeView1, Qt::Key_Escape);
    progressHidden = !ProgressForm()->isVisible();
    windowShown = Form->isVisible();
  });
  Select("");
  Execute(TCommandId::RefresAction);
  ASSERT_TRUE(RanDuringScan);
  EXPECT_TRUE(progressHidden) << "Esc pressed Cancel";
  EXPECT_TRUE(windowShown);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_FALSE(Form->Busy);

  // The window sees the key before its controls, wherever the focus is.
  QWidget* const controls[] = {Form->TreeView1, Form->Viewer->Viewer, Form->ComboBox2,
                               Form->ComboBox1};
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->metaObject()->className());
    Form->show();
    QApplication::setActiveWindow(Form.get());
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible()) << "Esc closes the window";
  }
  EXPECT_TRUE(StoredInteger("FoundLvHeight").has_value()) << "closed, so saved";
}

TEST_F(WindowBusyTest, EscClosesAnOpenListOrPopupFirst) {
  Form->MaskHistory.Add("*.cpp");  // the mask list fills from the history as it drops
  for (QComboBox* box : {Form->ComboBox1, Form->ComboBox2}) {
    SCOPED_TRACE(box->objectName().toStdString());
    Form->show();
    QApplication::setActiveWindow(Form.get());
    box->setFocus();
    box->showPopup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->view()->isVisible());
    // As the window system delivers it: to the window of the list (or the window).
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : box;
    QTest::keyClick(target->window()->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible()) << "the list closed";
    EXPECT_TRUE(Form->isVisible()) << "the window stays";
    QApplication::setActiveWindow(Form.get());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible()) << "then Esc closes the window";
  }
  // A popup menu, too.
  Form->show();
  QApplication::setActiveWindow(Form.get());
  Form->PopupMenu1->popup(Form->TreeView1->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), Form->PopupMenu1);
  QTest::keyClick(Form->PopupMenu1->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(Form->PopupMenu1->isVisible());
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(WindowBusyTest, ShiftF10PopsUpTheFocusedControlsMenu) {
  const std::pair<QWidget*, QMenu*> cases[] = {{Form->TreeView1, Form->PopupMenu1},
                                               {Form->Viewer->Viewer, Form->PopupMenu2}};
  for (const auto& [control, menu] : cases) {
    SCOPED_TRACE(control->objectName().toStdString());
    QApplication::setActiveWindow(Form.get());
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, menu);
    if (popup) popup->close();
  }
}

TEST_F(WindowBusyTest, OnlyTheFirstEnabledOfTheThreeCommandsHoldsCtrlShiftF) {
  const TCommandId sharing[] = {TCommandId::ViewFormAction, TCommandId::FindFolderAction, TCommandId::RunFileManager};
  struct TCase {
    bool Enabled[3];
    bool ManagerShown;
    int Holder;  // index into sharing, -1: none
  } cases[] = {
      {{true, true, true}, true, 0},
      {{false, true, true}, true, 1},
      {{false, false, true}, true, 2},
      {{false, false, true}, false, -1},  // "Run file manager" hidden without a manager
      {{false, false, false}, true, -1},
  };
  // With the window's own rules: the first that can run holds it, or none.
  Form->ActionList1->Update();
  bool held = false;
  for (TCommandId name : sharing) {
    TAction* action = Form->Action(name);
    const bool holds = !held && action->isEnabled() && action->isVisible();
    EXPECT_EQ(action->shortcut().isEmpty(), !holds) << name;
    held = held || holds;
  }

  const QKeySequence key("Ctrl+Shift+F");
  for (const TCase& c : cases) {
    int runs[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      const bool enabled = c.Enabled[i];
      Form->Action(sharing[i])->OnUpdate = [enabled] { return enabled; };
      Form->Action(sharing[i])->OnExecute = [&runs, i] { ++runs[i]; };
    }
    Form->Action(TCommandId::RunFileManager)->setVisible(c.ManagerShown);
    Form->ActionList1->Update();
    QApplication::setActiveWindow(Form.get());
    Form->TreeView1->setFocus();
    QTest::keyClick(Form->TreeView1, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("case with holder " + std::to_string(c.Holder) + ", command " + CommandRow(sharing[i]).Name);
      EXPECT_EQ(Form->Action(sharing[i])->shortcut(), i == c.Holder ? key : QKeySequence());
      EXPECT_EQ(runs[i], i == c.Holder ? 1 : 0);
    }
  }
}
