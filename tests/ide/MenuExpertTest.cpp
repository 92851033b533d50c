// The menu expert base against the host double: placements, shortcuts in the registry, the
// refresh and the shared timer's chain, and the teardown.
#include <gtest/gtest.h>

#include <QTimer>

#include "DialogRunner.h"
#include "HostDouble.h"
#include "IDEMenuExpert.h"
#include "AtomicFile.h"
#include "Registry.h"
#include "TempConfig.h"

namespace {

// An expert whose every construction value a test chooses.
class TTestExpert : public TKLD_IDEMenuExpert {
public:
  // Aggregate whose defaults suit most tests: a list like {32880} sets only ShortCut, and {} keeps
  // every default. ShortCut 0 means none is given.
  struct TValues {
    TShortCut ShortCut = 0;
    std::string KeyName = "KLD.TEST_EXPERT";
    QString Anchor = "FileClosedFilesItem";
    int Before = 1;
    int After = 0;
    QString Bitmap = "KLDBCBTarnwick";
  };
  // Installs the command during construction, so a test finds the action and menu entry ready, or
  // missing, as soon as the expert exists.
  TTestExpert(const TValues& values, std::vector<std::string>* log = nullptr, std::string name = "test")
      : FLog(log), FName(std::move(name)) {
    // This comes before InstallIdeCommand because a shortcut given first wins over the stored one:
    // with 32880 given and 16491 in the registry, the expert keeps 32880. Zero is skipped, which
    // leaves the registry to supply the shortcut.
    if (values.ShortCut) ChangeIdeShortCut(values.ShortCut);
    // Names both the registry key and the value in it: "KLD.TEST_EXPERT" holds
    // "KLD.TEST_EXPERTShortCut". It must be set before the install, which reads that value.
    ChangeRegKeyName(values.KeyName);
    // The hint splits at the bar: "&Test" becomes the tool tip and "Test command" the status tip.
    InstallIdeCommand({"Test_Action", "&Test", "&Test|Test command", values.Bitmap, "TestItem",
                       values.Anchor, values.Before, values.After});
  }
  int GetState() override { return State; }
  void Execute() override { ++Executed; }
  // Logs the name before the base refresh runs, so a shared log shows the order in which a timer
  // tick reaches the experts.
  void RefreshIdeAction() override {
    if (FLog) FLog->push_back(FName);
    TKLD_IDEMenuExpert::RefreshIdeAction();
  }
  using TKLD_IDEMenuExpert::ChangeIdeShortCut;
  using TKLD_IDEMenuExpert::ChangeRegKeyName;
  using TKLD_IDEMenuExpert::SaveIdeShortCut;
  using TKLD_IDEMenuExpert::SharedTimerTick;
  // The refresh reads this through GetState; a test changes it and then triggers a refresh to see
  // the action follow.
  int State = esEnabled;
  int Executed = 0;

private:
  std::vector<std::string>* FLog;
  std::string FName;
};

// The returned pointer holds the expert, and letting it go destroys the expert along with its menu
// item and action. Tests use inner blocks or reset() to choose that moment.
TIntfPtr<TTestExpert> MakeExpert(const TTestExpert::TValues& values, std::vector<std::string>* log = nullptr,
                                 std::string name = "test") {
  return TIntfPtr<TTestExpert>(new TTestExpert(values, log, std::move(name)));
}

// Records message boxes instead of showing them. Experts are locals of the test bodies, so they
// are destroyed before TearDown and before Host, whose menus and action list they use.
class MenuExpertTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int(mrOk);
    });
  }
  void TearDown() override {
    // The runner captures this fixture and must not outlive it. The write fault is cleared here
    // too, since a failed assertion can leave a test before its own reset.
    SetMessageBoxRunner(nullptr);
    SetFileWriteFaultForTesting(nullptr);
  }
  // Opens the key, creating it if needed, and hands it to the callback. The stored value counts
  // only if this runs before the expert is made. A failed ASSERT leaves just this helper, not the
  // calling test.
  void StoreShortCut(const std::function<void(TRegistry&)>& write) {
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey("KLD.TEST_EXPERT", true));
    write(registry);
  }
  TTempConfig Config;
  THostDouble Host;
  std::vector<TMessageBox> Boxes;
};

}  // namespace

TEST_F(MenuExpertTest, PlacementsBesideTheAnchor) {
  struct TCase {
    const char* Anchor;
    int Before, After;
    const char* Menu;
    std::vector<std::string> Names;
  };
  // Before and After ask for a separator on that side of the new item, which goes right after the
  // anchor. With 1 and 0 the order is anchor, "-", TestItem; with 1 and 1 another "-" follows;
  // with 0 and 0 there is none. In the last case Before is 2 and adds nothing.
  const TCase cases[] = {
      {"FileClosedFilesItem", 1, 0, "FileMenu",
       {"FileOpenItem", "FileClosedFilesItem", "-", "TestItem", "FileSaveItem", "FileExitItem"}},
      {"HelpCustomizeItem", 1, 1, "HelpMenu",
       {"HelpContentsItem", "HelpCustomizeItem", "-", "TestItem", "-", "HelpAboutItem"}},
      {"FileExitItem", 0, 0, "FileMenu",
       {"FileOpenItem", "FileClosedFilesItem", "FileSaveItem", "FileExitItem", "TestItem"}},
      {"FileOpenItem", 2, 1, "FileMenu",  // only 1 counts
       {"FileOpenItem", "TestItem", "-", "FileClosedFilesItem", "FileSaveItem", "FileExitItem"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Anchor);
    // Taken afresh for each case, so a leftover of an earlier expert would show up in the expected
    // names as well as here.
    const std::vector<std::string> before = Host.ItemNames(c.Menu);
    {
      auto expert = MakeExpert({0, "KLD.TEST_EXPERT", c.Anchor, c.Before, c.After});
      EXPECT_EQ(Host.ItemNames(c.Menu), c.Names);
      ASSERT_NE(expert->MenuEntry(), nullptr);
      EXPECT_EQ(expert->MenuEntry()->Action(), expert->IdeAction());
    }
    EXPECT_EQ(Host.ItemNames(c.Menu), before) << "the item and its separators leave with the expert";
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MenuExpertTest, TopLevelMenuAndRootAnchors) {
  {
    auto expert = MakeExpert({0, "KLD.TEST_EXPERT", "FileMenu", 0, 0});
    ASSERT_NE(expert->MenuEntry(), nullptr);
    EXPECT_EQ(expert->MenuEntry()->Parent(), Host.MainMenu.get()) << "on the menu bar, after File";
    // File keeps index 0, the new item takes 1 and Help moves on to 2.
    EXPECT_EQ(Host.MainMenu->IndexOf(expert->MenuEntry()), 1);
  }
  {
    // This anchor names the menu's root itself, not an item in it, so there is nothing to stand
    // after.
    auto expert = MakeExpert({0, "KLD.TEST_EXPERT", "MainMenu1", 0, 0});
    ASSERT_NE(expert->MenuEntry(), nullptr);
    EXPECT_EQ(Host.MainMenu->IndexOf(expert->MenuEntry()), 0) << "the root takes it at its start";
  }
  // Both experts are gone by now, which leaves File and Help.
  EXPECT_EQ(Host.MainMenu->Count(), 2);
}

TEST_F(MenuExpertTest, MissingAnchorMenuOrActionList) {
  {
    auto expert = MakeExpert({0, "KLD.TEST_EXPERT", "NoSuchItem", 1, 0});
    EXPECT_EQ(expert->MenuEntry(), nullptr);
    EXPECT_NE(expert->IdeAction(), nullptr) << "the action is still in the IDE's list";
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "NoSuchItem not found");
    EXPECT_EQ(Host.ItemNames("FileMenu").size(), 4u) << "no separator left behind";
  }
  EXPECT_EQ(Host.Actions.Find("Test_Action"), nullptr) << "the action leaves the list with the expert";
  // Without an action list there is no action, and then no menu entry either, although the default
  // anchor exists.
  Host.NoActionList = true;
  {
    auto expert = MakeExpert({});
    EXPECT_EQ(expert->IdeAction(), nullptr);
    EXPECT_EQ(expert->MenuEntry(), nullptr);
  }
  Host.NoActionList = false;
  Host.Refuse(INTAServices::IID);
  auto expert = MakeExpert({});
  EXPECT_EQ(expert->IdeAction(), nullptr);
  EXPECT_EQ(Boxes.size(), 1u) << "a refused service is silent";
}

TEST_F(MenuExpertTest, TheActionTakesCaptionHintImageAndShortcut) {
  // 32880 is 0x8000 + 0x70, Alt with F1.
  auto expert = MakeExpert({32880});
  TAction* action = expert->IdeAction();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->objectName(), "Test_Action");
  EXPECT_EQ(action->text(), "&Test");
  EXPECT_EQ(action->toolTip(), "&Test");
  EXPECT_EQ(action->statusTip(), "Test command");
  EXPECT_EQ(action->ImageIndex, 0);
  ASSERT_EQ(Host.Images.size(), 1u);
  EXPECT_EQ(Host.Images[0].size(), QSize(16, 16));
  // Searching backwards from position 0 makes this a prefix test; the remaining arguments of the
  // call are not compared.
  EXPECT_EQ(Host.Calls.at(0).rfind("NTAServices.AddMasked(Test_ActionImage,", 0), 0u);
  EXPECT_EQ(action->shortcut(), QKeySequence("Alt+F1"));
  auto missing = MakeExpert({0, "KLD.OTHER", "FileExitItem", 0, 0, "NoSuchBitmap"});
  EXPECT_EQ(missing->IdeAction()->ImageIndex, -1) << "no bitmap: no image";
  // The index is 1 because the first expert's image took 0 and the missing bitmap added none.
  auto anyCase = MakeExpert({0, "KLD.OTHER", "FileExitItem", 0, 0, "kldbcbtarnwick"});
  EXPECT_EQ(anyCase->IdeAction()->ImageIndex, 1) << "resource names ignore case";
}

TEST_F(MenuExpertTest, ShortcutLoadFromTheRegistry) {
  struct TCase {
    const char* What;
    std::function<void(TRegistry&)> Store;
    TShortCut Given;
    TShortCut Expected;
  };
  // Only a value of integer type is loaded: the string "16491" gives 0, while the integer 16491
  // gives Ctrl with the keypad plus.
  const TCase cases[] = {
      {"none stored", [](TRegistry&) {}, 0, 0},
      {"0 stored", [](TRegistry& r) { r.WriteInteger("KLD.TEST_EXPERTShortCut", 0); }, 0, 0},
      {"a code stored", [](TRegistry& r) { r.WriteInteger("KLD.TEST_EXPERTShortCut", 16491); }, 0, 16491},
      {"a string stored", [](TRegistry& r) { r.WriteString("KLD.TEST_EXPERTShortCut", "16491"); }, 0, 0},
      {"a shortcut given first: never read", [](TRegistry& r) { r.WriteInteger("KLD.TEST_EXPERTShortCut", 16491); },
       32880, 32880},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The store outlasts each pass of the loop, so without this a value from the case before would
    // still be there.
    TRegistry(HKEY_CURRENT_USER).DeleteKey("KLD.TEST_EXPERT");
    StoreShortCut(c.Store);
    auto expert = MakeExpert({c.Given});
    EXPECT_EQ(expert->IdeShortCut(), c.Expected);
    // Converts the action's key sequence back to a code, which shows that the loaded shortcut
    // reached the action and not just the expert's field.
    EXPECT_EQ(KeySequenceToShortCut(expert->IdeAction()->shortcut()), c.Expected);
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MenuExpertTest, ShortcutSaveAndItsFailures) {
  auto expert = MakeExpert({});
  // The command is installed already, so this also checks that a later change is passed on to the
  // action.
  expert->ChangeIdeShortCut(16491);
  EXPECT_EQ(expert->IdeAction()->shortcut(), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
  EXPECT_TRUE(expert->SaveIdeShortCut());
  {
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly("KLD.TEST_EXPERT"));
    // The type matters as much as the number, since loading ignores a value that is not an
    // integer.
    EXPECT_EQ(registry.GetDataType("KLD.TEST_EXPERTShortCut"), TRegDataType::rdInteger);
    EXPECT_EQ(registry.ReadInteger("KLD.TEST_EXPERTShortCut"), 16491);
  }
  // A store that cannot be written: the message, and the action keeps its shortcut.
  SetFileWriteFaultForTesting([](TFileWriteStep step, const std::string&) {
    // Fails the rename step alone; 0 lets the other steps go ahead.
    return step == TFileWriteStep::fwRename ? EIO : 0;
  });
  expert->ChangeIdeShortCut(32880);
  EXPECT_FALSE(expert->SaveIdeShortCut());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Save IDE ShortCut failed!");
  EXPECT_EQ(Boxes[0].Caption, "");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(expert->IdeAction()->shortcut(), QKeySequence("Alt+F1"));
  // Lifted before the next save, so that its failure can come only from the empty key name.
  SetFileWriteFaultForTesting(nullptr);

  expert->ChangeRegKeyName("");
  EXPECT_FALSE(expert->SaveIdeShortCut()) << "no key name: nothing stored";
  EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(MenuExpertTest, RefreshFollowsTheStateAndRestoresAClearedShortcut) {
  auto expert = MakeExpert({32880});
  TAction* action = expert->IdeAction();
  expert->State = 0;
  Host.Actions.Update();  // the update event
  EXPECT_FALSE(action->isEnabled()) << "no bit 0: disabled";
  // Bit 0 is set again, so the tick has to enable the action that the update event disabled.
  expert->State = esEnabled | esChecked;
  expert->SharedTimerTick(nullptr);  // a timer tick
  EXPECT_TRUE(action->isEnabled());
  // The refresh fills an empty shortcut from the expert's own 32880, but leaves a different,
  // non-empty one as it is.
  action->setShortcut(QKeySequence());
  expert->RefreshIdeAction();
  EXPECT_EQ(action->shortcut(), QKeySequence("Alt+F1")) << "a cleared shortcut comes back";
  action->setShortcut(QKeySequence("Ctrl+K"));
  expert->RefreshIdeAction();
  EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+K")) << "another one is left alone";
  // Running the action ends in the expert's Execute, which counts the call.
  EXPECT_TRUE(action->Execute());
  EXPECT_EQ(expert->Executed, 1);
}

TEST_F(MenuExpertTest, TheSharedTimerChainsNewestFirstAndStopsWithAnyExpert) {
  std::vector<std::string> log;
  auto first = MakeExpert({0, "KLD.A"}, &log, "first");
  TSharedTimer* timer = TKLD_IDEMenuExpert::SharedTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Timer->interval(), 4000);
  EXPECT_TRUE(timer->Timer->isActive());
  auto second = MakeExpert({0, "KLD.B", "HelpCustomizeItem"}, &log, "second");
  EXPECT_EQ(TKLD_IDEMenuExpert::SharedTimer(), timer) << "one timer for all";
  log.clear();
  // Calls the handler directly, so the test need not wait four seconds for a tick.
  timer->OnTimer(timer->Timer.get());
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));

  // From here on the test asks SharedTimer() again instead of using the pointer it took earlier.
  second.reset();
  EXPECT_EQ(TKLD_IDEMenuExpert::SharedTimer(), nullptr) << "destroying any expert stops the timer";
  log.clear();
  first->SharedTimerTick(nullptr);
  EXPECT_TRUE(log.empty()) << "no timer: the tick does nothing";
  auto third = MakeExpert({0, "KLD.C"}, &log, "third");
  ASSERT_NE(TKLD_IDEMenuExpert::SharedTimer(), nullptr) << "a later expert makes a new one";
  // The first expert is still alive, but its place in the chain went with the old timer, so only
  // the third is refreshed.
  TKLD_IDEMenuExpert::SharedTimer()->OnTimer(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"third"})) << "its chain starts anew";
}
