// The window's life: first start, restarts from stored settings (current and older forms,
// incomplete keys), closing during a scan, destruction, the IDE settings and `tarnwick FOLDER`.
#include <QComboBox>
#include <QScreen>
#include <QSplitter>
#include <QTest>

#include "ConfigFolder.h"
#include "MappedViewGuard.h"
#include "SourceViewer.h"
#include "StartDetached.h"
#include "WindowCommand.h"
#include "WindowTestUtil.h"

#include <Qsci/qsciscintilla.h>

namespace {

// Runs the real window through whole lives and checks what each one leaves behind. A test writes
// fixture files and registry values, constructs the form, which loads the settings, shows it,
// which scans the start folder, then closes or destroys it and reads the registry back. Values
// therefore have to be stored before Create, and a scan-time action has to be armed before Show.
// The last two tests leave the fixture's single form aside: one runs the built program as a
// process, the other puts two windows under a second package.
const TCommandId KindIds[] = {TCommandId::IncludePGAction, TCommandId::IncludeProjectsAction,
                              TCommandId::IncludeCppAction, TCommandId::IncludeHeaderAction,
                              TCommandId::IncludeBPKAction, TCommandId::IncludeDelphiAction};
// KindBits[i] is the bit of KindIds[i] in the stored "Filter" value, so both arrays must keep the
// same order. The six bits add up to 63, the value expected when every kind is included.
const int KindBits[] = {1, 2, 4, 8, 16, 32};

// Copies the entries in display order, so a comparison with a vector checks order as well as
// content.
std::vector<std::string> BoxEntries(QComboBox* box) {
  std::vector<std::string> entries;
  for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i).toStdString());
  return entries;
}

// The item itself counts too: a root with 60 folders of 4 files each gives 1 + 60 * 5 = 301.
int CountItems(QTreeWidgetItem* item) {
  int count = 1;
  for (int i = 0; i < item->childCount(); ++i) count += CountItems(item->child(i));
  return count;
}

// Every item shows a node whose item it is.
bool ItemsAndNodesAgree(QTreeWidgetItem* item) {
  // Only the two addresses are compared; nothing is read through the cast pointer.
  if (TBCBTarnwickForm::NodeOf(item)->TreeNode != reinterpret_cast<TTreeItem*>(item)) return false;
  for (int i = 0; i < item->childCount(); ++i)
    if (!ItemsAndNodesAgree(item->child(i))) return false;
  return true;
}

}  // namespace

TEST_F(WindowTest, FirstStartWithoutSettingsScansTheCurrentFolderAndSavesOnClose) {
  Tree.Write("sub/a.h");
  Tree.Write("Unit1.cpp");
  // Must come before Show: without a history the start-up scans the current folder. TearDown sets
  // the old one again.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Tree.Path())));
  Create();
  EXPECT_EQ(Form->size(), QSize(711, 479));
  EXPECT_EQ(Form->windowTitle(), "BCB Tarnwick");
  EXPECT_EQ(Form->KindFilter, 63);
  for (TCommandId kind : KindIds) EXPECT_TRUE(Checked(kind)) << kind;
  EXPECT_EQ(Form->Action(TCommandId::RunFileManager)->isVisible(), !FindProgram("xdg-open").empty())
      << "no file manager set: shown only with xdg-open";
  // Construction alone puts nothing into the history; the scanned folder enters it during the
  // start-up, as the checks after Show find.
  EXPECT_EQ(Form->ComboBox1->count(), 0);

  Show();
  EXPECT_EQ(Form->StartFolder, Tree.Path());
  EXPECT_EQ(Form->DirHistory.Items(), std::vector<std::string>{Tree.Path()});
  EXPECT_EQ(BoxEntries(Form->ComboBox1), std::vector<std::string>{Tree.Path()});
  EXPECT_EQ(Dump(), "[root]\n  sub\n    a.h\n  Unit1.cpp\n");
  EXPECT_EQ(Item()->text(0).toStdString(), Tree.Path());
  EXPECT_FALSE(Item()->isExpanded());
  EXPECT_EQ(Form->SelectedItem(), nullptr);
  EXPECT_FALSE(Form->Busy);
  EXPECT_FALSE(Form->ListView1->isVisible());
  EXPECT_EQ(Form->ExpertsIniPath, Config.Path() + "/KLDExperts.ini") << "no IDE install folder";
  EXPECT_TRUE(Boxes.empty());

  // Taken while the window is still shown, as the close is what writes these numbers to the
  // registry.
  const QRect bounds = Form->geometry();
  Form->close();
  EXPECT_FALSE(Form->isVisible());
  // StoredInteger gives nullopt for a missing value or one of another type, so each of these
  // comparisons also proves that the value was written as an integer.
  EXPECT_EQ(StoredInteger("Left"), bounds.left());
  EXPECT_EQ(StoredInteger("Top"), bounds.top());
  EXPECT_EQ(StoredInteger("Width"), bounds.width());
  EXPECT_EQ(StoredInteger("Height"), bounds.height());
  EXPECT_EQ(StoredInteger("Panel1Width"), Form->Panel1->width());
  EXPECT_EQ(StoredList("DirHistory"), std::vector<std::string>{Tree.Path()});
  EXPECT_EQ(StoredInteger("StayOnTop"), 0);
  EXPECT_EQ(StoredInteger("Filter"), 63);
  // An unset file manager is stored as an empty string, not left out: a missing value would read
  // as nullopt and differ from "".
  EXPECT_EQ(StoredString("File Manager"), "");
}

TEST_F(WindowTest, RestartTakesEveryStoredSettingAndSavesItBackUnchanged) {
  Tree.Write("a/x.h");
  Tree.Write("b/y.h");
  Tree.Write("b/y.cpp");
  // b stands before a, so a start in b shows that the first history entry decides, not the
  // alphabet.
  const std::vector<std::string> dirs = {Path("b"), Path("a")};
  const std::vector<std::string> masks = {"Unit*", "*.h"};
  WriteSettings([&](TRegistry& registry) {
    // The numbers from here on differ from those of a first start (711 by 479, filter 63, not on
    // top), so a setting that was not read would show up as its default.
    registry.WriteInteger("Left", 30);
    registry.WriteInteger("Top", 20);
    registry.WriteInteger("Width", 900);
    registry.WriteInteger("Height", 600);
    registry.WriteInteger("Panel1Width", 300);
    WriteList(registry, "DirHistory", dirs);
    WriteList(registry, "MaskHistory", masks);
    registry.WriteInteger("StayOnTop", 1);
    registry.WriteInteger("Filter", 8);
    registry.WriteInteger("FoundLvHeight", 150);
    registry.WriteString("File Manager", "/usr/bin/xfe");
  });
  Create();
  EXPECT_EQ(Form->geometry(), QRect(30, 20, 900, 600));
  EXPECT_EQ(BoxEntries(Form->ComboBox1), dirs);
  // The two boxes start differently: the folder box selects its newest entry, while the mask box
  // offers its history but keeps its text blank, so no mask is preset.
  EXPECT_EQ(Form->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(BoxEntries(Form->ComboBox2), masks);
  EXPECT_EQ(Form->ComboBox2->currentText(), "");
  EXPECT_TRUE(Checked(TCommandId::StayOnTopAction));
  EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Form->KindFilter, 8);
  // Of the six bits only KindBits[3] equals 8, so IncludeHeaderAction alone is checked.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Checked(KindIds[i]), KindBits[i] == 8) << KindIds[i];
  EXPECT_TRUE(Form->Action(TCommandId::RunFileManager)->isVisible());
  EXPECT_EQ(Form->FileManagerPath, "/usr/bin/xfe");

  Show();
  EXPECT_EQ(Form->StartFolder, Path("b"));
  EXPECT_EQ(Form->Panel1->width(), 300);
  // Folder b holds y.h and y.cpp; filter 8 lets only the header through.
  EXPECT_EQ(Dump(), "[root]\n  y.h\n") << "headers only";

  Form->close();
  EXPECT_EQ(StoredInteger("Left"), 30);
  EXPECT_EQ(StoredInteger("Top"), 20);
  EXPECT_EQ(StoredInteger("Width"), 900);
  EXPECT_EQ(StoredInteger("Height"), 600);
  EXPECT_EQ(StoredInteger("Panel1Width"), 300);
  EXPECT_EQ(StoredList("DirHistory"), dirs);
  EXPECT_EQ(StoredList("MaskHistory"), masks);
  EXPECT_EQ(StoredInteger("StayOnTop"), 1);
  EXPECT_EQ(StoredInteger("Filter"), 8);
  EXPECT_EQ(StoredString("File Manager"), "/usr/bin/xfe");
  EXPECT_EQ(StoredInteger("FoundLvHeight"), 150) << "the results list was never shown";
}

// The older form is a count, dirHistCount, with one string value per entry, s0 upwards. Reading
// begins at s0 and each later entry goes in front of the ones before it, so /x0, /x1 and the tree
// folder come out as tree folder, /x1, /x0.
TEST_F(WindowTest, OlderHistoryFormIsReadInReverse) {
  struct TCase {
    const char* Name;
    // Called inside WriteSettings with the key already open, after the values that all cases
    // share.
    std::function<void(TRegistry&)> Write;
    std::vector<std::string> History;
  } cases[] = {
      {"three entries, s0 ends up last",
       [&](TRegistry& r) {
         r.WriteInteger("dirHistCount", 3);
         r.WriteString("s0", "/x0");
         r.WriteString("s1", "/x1");
         r.WriteString("s2", Tree.Path());
       },
       {Tree.Path(), "/x1", "/x0"}},
      {"at most 15 are read",
       [&](TRegistry& r) {
         // Of s0 to s19 the reader takes s0 to s14 and ignores the rest, so the reversed list
         // begins with /d14.
         r.WriteInteger("dirHistCount", 20);
         for (int i = 0; i < 20; ++i) r.WriteString("s" + std::to_string(i), "/d" + std::to_string(i));
       },
       {"/d14", "/d13", "/d12", "/d11", "/d10", "/d9", "/d8", "/d7", "/d6", "/d5", "/d4", "/d3",
        "/d2", "/d1", "/d0"}},
      {"an unreadable entry ends the read",
       [&](TRegistry& r) {
         r.WriteInteger("dirHistCount", 3);
         r.WriteString("s0", "/x0");
         // An integer where a string is expected. The read stops here and keeps what it has: s0
         // stays, and s2 is not reached although it is readable.
         r.WriteInteger("s1", 7);
         r.WriteString("s2", "/x2");
       },
       {"/x0"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this the s3 to s19 written by the second case, for example, would still be in the
    // key for the third.
    ClearStore();
    WriteSettings([&](TRegistry& registry) {
      WriteCompleteSettingsButHistory(registry);
      c.Write(registry);
    });
    Create();
    EXPECT_EQ(Form->DirHistory.Items(), c.History);
    EXPECT_EQ(BoxEntries(Form->ComboBox1), c.History);
    // The window goes before the next ClearStore, so that nothing a destructor may save can land
    // in the following case's settings.
    Form.reset();
  }
  // The first case again, shown: the newest entry is the first start folder.
  WriteSettings([&](TRegistry& registry) {
    WriteCompleteSettingsButHistory(registry);
    cases[0].Write(registry);
  });
  Create();
  Show();
  EXPECT_EQ(Form->StartFolder, Tree.Path());
  Form->close();
  EXPECT_EQ(StoredList("DirHistory"), cases[0].History) << "saved in the current form";
}

// Panel1Width decides whether the key counts as complete. Without it only the four bounds are
// taken, and every other value keeps its first-start default although it is stored: the filter
// stays 63, not 8, and "/elsewhere" never enters the history.
TEST_F(WindowTest, KeyWithoutPanel1WidthRestoresOnlyTheBounds) {
  Tree.Write("x.h");
  WriteSettings([&](TRegistry& registry) {
    registry.WriteInteger("Left", 33);
    registry.WriteInteger("Top", 22);
    registry.WriteInteger("Width", 800);
    registry.WriteInteger("Height", 500);
    WriteList(registry, "DirHistory", {"/elsewhere"});
    WriteList(registry, "MaskHistory", {"Unit*"});
    registry.WriteInteger("StayOnTop", 1);
    registry.WriteInteger("Filter", 8);
    registry.WriteString("File Manager", "/usr/bin/xfe");
  });
  Create();
  EXPECT_EQ(Form->geometry(), QRect(33, 22, 800, 500));
  EXPECT_EQ(Form->DirHistory.Count(), 0);
  EXPECT_EQ(Form->ComboBox1->count(), 0);
  EXPECT_EQ(Form->ComboBox2->count(), 0);
  EXPECT_FALSE(Checked(TCommandId::StayOnTopAction));
  EXPECT_EQ(Form->KindFilter, 63);
  for (TCommandId kind : KindIds) EXPECT_TRUE(Checked(kind)) << kind;
  EXPECT_EQ(Form->Action(TCommandId::RunFileManager)->isVisible(), !FindProgram("xdg-open").empty())
      << "no file manager set: shown only with xdg-open";

  // The form already exists here. The start-up reads the current folder, not the constructor, so a
  // change between Create and Show still counts.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Tree.Path())));
  Show();
  EXPECT_EQ(Form->StartFolder, Tree.Path()) << "no history: the current folder";
  Form.reset();  // destruction saves, as the window was not closed
  EXPECT_TRUE(StoredInteger("Panel1Width").has_value());
  // The history is loaded only from a key that has Panel1Width, so finding one entry shows that
  // the save wrote both.
  Create();
  EXPECT_EQ(Form->DirHistory.Items(), std::vector<std::string>{Tree.Path()})
      << "the saved key is complete again";
}

TEST_F(WindowTest, DamagedStoredBoundsKeepTheWindowOnTheScreen) {
  // A damaged key must not make a window that cannot be seen, nor one of gigabytes (each
  // pixel of a window costs four bytes of backing store).
  Tree.Write("x.h");
  WriteCompleteSettings({Tree.Path()});
  // Overwrites just the four bounds in the complete key; the other values stay, so the start still
  // goes through the full load.
  WriteSettings([](TRegistry& registry) {
    registry.WriteInteger("Left", -90000);
    registry.WriteInteger("Top", 90000);
    registry.WriteInteger("Width", 5000);
    registry.WriteInteger("Height", 4000);
  });
  Create();
  Show();
  // The area covers all screens of the virtual desktop less reserved parts such as task bars, so
  // the window may stand on any of them.
  const QRect screens = Form->screen()->availableVirtualGeometry();
  EXPECT_TRUE(screens.contains(Form->geometry())) << "the window fits on the screens";
  // The correction may shrink the window, but not to a size too small to use.
  EXPECT_GE(Form->width(), 100);
  EXPECT_GE(Form->height(), 100);
}

TEST_F(WindowTest, ClosingDuringAScanStopsTheWorkerLeavesBusyModeAndSaves) {
  for (int i = 0; i < 60; ++i)
    for (const char* file : {"a.cpp", "a.h", "b.pas", "c.bpr"})
      Tree.Write("f" + std::to_string(i) + "/" + file);
  WriteCompleteSettings({Tree.Path()});
  Create();
  // Each flag starts at the opposite of its expected value, so the test cannot pass if the action
  // never runs.
  bool busyBefore = false, busyAfter = true, savedInClose = false;
  // Armed before Show, because Show starts the scan. The action runs from the event handling
  // inside the wait for the worker, so close() is called while InitializeAndShow is still on the
  // stack.
  DuringNextScan([&] {
    busyBefore = Form->Busy;
    Form->close();
    // Read right after close() returns: busy mode has to end within the close itself, not later
    // when the interrupted scan unwinds.
    busyAfter = Form->Busy;
    savedInClose = StoredInteger("FoundLvHeight").has_value();  // not stored before
  });
  Show();
  ASSERT_TRUE(RanDuringScan);
  EXPECT_TRUE(busyBefore);
  EXPECT_FALSE(busyAfter);
  EXPECT_TRUE(savedInClose);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_FALSE(Form->Busy);
  EXPECT_FALSE(WorkerRunning());
  EXPECT_TRUE(Boxes.empty());

  // Shown again: the tree holds what the scan placed, and the commands work again.
  Form->show();
  QCoreApplication::processEvents();
  ASSERT_NE(Item(), nullptr);
  // The stopped scan may have placed any part of the tree, so only the links between items and
  // nodes are checked here. The full count follows after the refresh.
  EXPECT_TRUE(ItemsAndNodesAgree(Item()));
  Select("");
  EXPECT_TRUE(Execute(TCommandId::RefresAction));
  // One root and 60 folders with four files each: 301 items.
  EXPECT_EQ(CountItems(Item()), 1 + 60 * 5);
}

TEST_F(WindowTest, ClosingDuringTheStartUpScanEndsTheProgramWithoutAHost) {
  for (int i = 0; i < 60; ++i) Tree.Write("f" + std::to_string(i) + "/a.cpp");
  WriteCompleteSettings({Tree.Path()});
  Create();
  DuringNextScan([&] { Form->close(); });
  Show();
  ASSERT_TRUE(RanDuringScan);
  EXPECT_FALSE(WorkerRunning());
  // The program's event loop never starts: nothing would ever end it.
  QObject guard;
  bool loopRan = false;
  // guard is the timer's context object: once it is destroyed a pending call is dropped, so the
  // lambda cannot write to loopRan after the test has returned.
  QTimer::singleShot(0, &guard, [&] {
    loopRan = true;
    QCoreApplication::quit();
  });
  // The window is already hidden, so this returns 0 without entering the event loop and the zero
  // timer stays pending.
  EXPECT_EQ(RunWhileShown(*Form), 0);
  EXPECT_FALSE(loopRan);

  // Under a host the close only hides the window: the application goes on.
  EXPECT_TRUE(Form->testAttribute(Qt::WA_QuitOnClose));
  // Clears WA_QuitOnClose, so closing this window no longer counts towards ending the application.
  Form->SetHostOwned(true);
  EXPECT_FALSE(Form->testAttribute(Qt::WA_QuitOnClose));
  // Now the loop does start although the window is hidden. The timer still pending from above
  // fires in it, sets loopRan and quits; without that quit the call would not return.
  EXPECT_EQ(RunWhileShown(*Form), 0);
  EXPECT_TRUE(loopRan);
}

TEST_F(WindowTest, DestructionRunsTheCloseStepsOnlyWhenTheWindowWasNotClosed) {
  Tree.Write("a.h");
  Open();
  // The command switches the header kind off: 63 without bit 8 leaves 55.
  EXPECT_TRUE(Execute(TCommandId::IncludeHeaderAction));
  Form.reset();
  EXPECT_EQ(StoredInteger("Filter"), 63 & ~8) << "destroyed while shown: saved";

  // Open stores a complete key with filter 63 again, so the 55 saved above does not carry over.
  Open();
  Form->close();
  EXPECT_EQ(StoredInteger("Filter"), 63);
  // Written between the close and the destruction as a marker: a second save would replace the 5
  // with the window's own 63.
  WriteSettings([](TRegistry& registry) { registry.WriteInteger("Filter", 5); });
  Form.reset();
  EXPECT_EQ(StoredInteger("Filter"), 5) << "closed before: not saved again";
}

TEST_F(WindowTest, IdeSettingsGiveTheIniPathFontAndTabWidth) {
  Tree.Write("s.cpp", "int\tx;\n");
  Tree.Write("ide/Examples/demo.cpp");
  // Ends in the same "5.0" that Show passes to InitializeAndShow. The install folder is stored
  // under this key in the machine hive, the editor options below it in the user hive.
  const std::string ideKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0";
  // Font and tab width are taken together or not at all: "no tab stops" stores Courier New, yet
  // expects "fixedsys" and 4.
  struct TCase {
    const char* Name;
    bool Ide;
    const char* Font;  // nullptr: not stored
    const char* Tabs;
    // Empty without an IDE: the check then expects the file in the configuration folder.
    std::string IniPath;
    std::string FontName;
    int TabWidth;
  } cases[] = {
      {"no IDE", false, nullptr, nullptr, "", "", 4},
      {"font and tabs", true, "Courier New", "8", Path("ide") + "/Bin/KLDExperts.ini",
       "Courier New", 8},
      {"no tab stops", true, "Courier New", nullptr, Path("ide") + "/Bin/KLDExperts.ini",
       "fixedsys", 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Empties both hives, so the 8 stored as "Tab Stops" by the second case is gone when the third
    // expects none.
    ClearStore();
    if (c.Ide) {
      TRegistry machine(HKEY_LOCAL_MACHINE);
      ASSERT_TRUE(machine.OpenKey(ideKey, true));
      machine.WriteString("RootDir", Path("ide"));
      machine.CloseKey();
      TRegistry user(HKEY_CURRENT_USER);
      ASSERT_TRUE(user.OpenKey(ideKey + "\\Editor\\Options", true));
      if (c.Font) user.WriteString("Editor Font", c.Font);
      if (c.Tabs) user.WriteString("Tab Stops", c.Tabs);
      user.CloseKey();
    }
    // Comes after the IDE keys are written, since the form picks them up while it is created and
    // shown.
    Open();
    EXPECT_EQ(Form->ExpertsIniPath, c.Ide ? c.IniPath : Config.Path() + "/KLDExperts.ini");
    EXPECT_EQ(Form->IdeRootDir, c.Ide ? Path("ide") : "");
    EXPECT_EQ(Form->EditorFontName, c.FontName);
    EXPECT_EQ(Form->EditorTabWidth, c.TabWidth);
    Select("s.cpp");
    // Checks the editor control itself, so the setting is shown to arrive there and not just in
    // the form's field.
    EXPECT_EQ(Form->Viewer->Viewer->tabWidth(), c.TabWidth);
    if (c.Ide) {
      // The IDE's own examples folder is scanned but never enters the history.
      Form->ChangeStartFolder(Path("ide/Examples"));
      EXPECT_EQ(Form->StartFolder, Path("ide/Examples"));
      EXPECT_EQ(Dump(), "[root]\n  demo.cpp\n");
      EXPECT_EQ(Form->DirHistory.Items(), std::vector<std::string>{Tree.Path()});
    }
    Form.reset();
  }
}

#ifdef TARNWICK_BINARY
// Works on a separate process, so the result is visible only through the exit code, the picture
// file and the stored history.
TEST(WindowCommandLine, FolderGivenGoesFirstInTheHistory) {
  TTempConfig config;
  TTempFolder tree;
  tree.Write("a/x.cpp");
  tree.Write("b/y.cpp");
  WriteCompleteSettings({tree / "b"});
  const std::string shot = tree / "shot.png";
  // A relative folder is made absolute; the window scans it, pictures itself and closes.
  const std::string command = "cd '" + tree.Path() + "' && '" + TARNWICK_BINARY +
                              "' --screenshot '" + shot + "' a >/dev/null 2>&1";
  // The parts are joined with &&, so a failed cd gives a non-zero status too and the program is
  // not started in the wrong folder.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The given folder goes in front of the stored history {b} and replaces nothing in it.
  EXPECT_EQ(StoredList("DirHistory"), (std::vector<std::string>{tree / "a", tree / "b"}));
}
#endif

TEST_F(WindowTest, ASecondWindowAndTheEndOfTheFirstLeaveNothingOfThePackageBehind) {
  WriteCompleteSettings({Path()});
  // A baseline instead of zero, because the fixture's own Package is alive throughout the test.
  const int filtersBefore = TIdleUpdates::Instances();
  {
    // Declared before the two windows, so it outlives them even when an assertion leaves the block
    // early.
    TPackageContext package;  // a second package, as a host may load beside another
    ASSERT_EQ(TWorkerSlot::Current(), &package.WorkerSlot);
    auto first = std::make_unique<TBCBTarnwickForm>();
    auto second = std::make_unique<TBCBTarnwickForm>();
    // Each window attaches one action list when it is constructed, before it is shown.
    EXPECT_EQ(package.IdleUpdates.AttachedCount(), 2u);
    ASSERT_TRUE(first->InitializeAndShow("5.0"));
    ASSERT_TRUE(second->InitializeAndShow("5.0"));

    first.reset();
    EXPECT_EQ(package.IdleUpdates.AttachedCount(), 1u) << "the first window's list left";
    EXPECT_FALSE(package.WorkerSlot.Running());
    int updates = 0;
    // Replaces the command's update rule with a counter, so a run of the rules can be seen from
    // outside.
    second->Action(TCommandId::StayOnTopAction)->OnUpdate = [&updates] { return ++updates > 0; };
    // A key press counts as input, after which the package's idle updates should run the rules of
    // the windows still attached.
    QTest::keyClick(second->TreeView1, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_GT(updates, 0) << "the second window's rules still run after input";

    second.reset();
    EXPECT_EQ(package.IdleUpdates.AttachedCount(), 0u);
  }
  EXPECT_EQ(TIdleUpdates::Instances(), filtersBefore) << "the package's application filter is gone";
  EXPECT_FALSE(TMappedViewRegistry::Exists()) << "the windows' guard of mapped views ended with them";
  EXPECT_EQ(TMappedViewRegistry::WatchedViews(), 0) << "no mapped view stays registered";
  // The inner package had made its own slot current; its end has to restore the fixture's, or
  // later scans would use a slot that no longer exists.
  EXPECT_EQ(TWorkerSlot::Current(), &Package.WorkerSlot) << "the outer owner's slot is current again";
}
