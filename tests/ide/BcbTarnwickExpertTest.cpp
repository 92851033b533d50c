// The main expert against the host double: its registration and menu entry, the window
// command, and the shortcut chosen in the options dialog.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BcbTarnwickExpert.h"
#include "HostDouble.h"
#include "HotKey.h"
#include "TarnwickOptionsForm.h"
#include "WindowTestUtil.h"

namespace {

// An expert whose window start can raise.
class TStartFailingExpert : public TBcbTarnwickExpert {
public:
  bool FailStart = false;
  int Starts = 0;

protected:
  // Counts before it can throw, so a failed start is included in Starts.
  bool StartMainWindow(TBCBTarnwickForm& window) override {
    ++Starts;
    if (FailStart) throw std::runtime_error("start failed");
    return TBcbTarnwickExpert::StartMainWindow(window);
  }
};

// Each test gets its own settings, folder tree and host. The settings name the tree as the folder
// to start in, and message boxes are recorded and answered with OK, so that none waits for a user.
class BcbTarnwickExpertTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteCompleteSettings({Tree.Path()});
    Tree.Write("Unit1.cpp", "int main() {}\n");
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int(mrOk);
    });
  }
  void TearDown() override {
    // The expert goes first, while the host that holds its menu entry and the message runner are
    // still there.
    Expert.reset();
    SetMessageBoxRunner(nullptr);
    SetDialogRunner(nullptr);
  }
  // Expert keeps the reference that holds the object alive. The plain reference returned is good
  // until Expert is reset.
  TStartFailingExpert& Make() {
    Expert = TIntfPtr<TStartFailingExpert>(new TStartFailingExpert);
    return *Expert;
  }
  // Picks "Expert Options..." in the window; the dialog is answered by fill.
  void RunOptions(const std::function<int(TTarnwickOptionsForm&)>& fill) {
    // The lambda uses fill by reference, so it is installed just for this one command and taken
    // away below. A dialog of another class is recorded as a failure and cancelled, which keeps
    // the test from hanging.
    SetDialogRunner([&](QDialog& dialog) {
      auto* options = qobject_cast<TTarnwickOptionsForm*>(&dialog);
      EXPECT_NE(options, nullptr);
      return options ? fill(*options) : int(QDialog::Rejected);
    });
    ASSERT_TRUE(Expert->MainWindow()->Action(TCommandId::IDEShortCutAction)->Execute());
    SetDialogRunner(nullptr);
  }
  TTempConfig Config;
  TTempFolder Tree;
  THostDouble Host;
  // Declared after Host, so that it is also destroyed before it.
  TIntfPtr<TStartFailingExpert> Expert;
  std::vector<TMessageBox> Boxes;
};

}  // namespace

// The vector plays the part of the host: it takes a reference to what is registered, and emptying
// it is the host's release.
TEST_F(BcbTarnwickExpertTest, RegisterHandsTheExpertToTheHostWithItsEntry) {
  std::vector<TIntfPtr<TIExpert>> registered;
  SetLibraryExpertRegistrar([&](TIExpert* expert) { registered.emplace_back(expert); });
  RegisterBcbTarnwickExpert();
  SetLibraryExpertRegistrar(nullptr);
  ASSERT_EQ(registered.size(), 1u);
  TIExpert& expert = *registered[0];
  EXPECT_EQ(expert.GetName(), "BCB Tarnwick");
  EXPECT_EQ(expert.GetIDString(), "KLD.BCB_TARNWICK_EXPERT");
  EXPECT_EQ(expert.GetState(), esEnabled);
  EXPECT_EQ(expert.GetStyle(), esAddIn);
  EXPECT_TRUE(Supports<TIExpert>(&expert)) << "reached by identifier";
  // The four items of the host's menu become six: a separator and the entry follow
  // FileClosedFilesItem, and the later items move down.
  EXPECT_EQ(Host.ItemNames("FileMenu"),
            (std::vector<std::string>{"FileOpenItem", "FileClosedFilesItem", "-", "KLDBCBTarnwick",
                                      "FileSaveItem", "FileExitItem"}));
  TAction* action = Host.Actions.Find("KLDBCBTarnwick_Action");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), "&Tarnwick ...");
  EXPECT_EQ(action->statusTip(), "Open KLD Tarnwick Window");
  EXPECT_TRUE(action->shortcut().isEmpty());
  // Drops the last reference, so the expert is destroyed here and the variables expert and action
  // must not be used below.
  registered.clear();
  EXPECT_EQ(Host.ItemNames("FileMenu").size(), 4u) << "the host's release destroys it with its entry";
  EXPECT_EQ(Host.Actions.Find("KLDBCBTarnwick_Action"), nullptr);

  // The registrar was taken away above, so nobody keeps the new expert. Its menu entry must go
  // with it, which is why the count is still four.
  EXPECT_FALSE(RegisterLibraryExpert(new TBcbTarnwickExpert)) << "without a host it ends at once";
  EXPECT_EQ(Host.ItemNames("FileMenu").size(), 4u);
}

// Execute builds and starts the window the first time and later brings the same one back, whether
// it was closed or minimized. Starts staying at 1 proves that the later commands skip
// StartMainWindow.
TEST_F(BcbTarnwickExpertTest, TheCommandShowsOneWindowAgainAndAgain) {
  TStartFailingExpert& expert = Make();
  TAction* action = Host.Actions.Find("KLDBCBTarnwick_Action");
  ASSERT_TRUE(action->Execute());
  TBCBTarnwickForm* window = expert.MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->HostOwned());
  EXPECT_EQ(window->StartFolder, Tree.Path());

  window->close();
  EXPECT_FALSE(window->isVisible()) << "closing hides it";
  ASSERT_TRUE(action->Execute());
  EXPECT_EQ(expert.MainWindow(), window) << "the same window";
  EXPECT_TRUE(window->isVisible());

  window->showMinimized();
  ASSERT_TRUE(action->Execute());
  EXPECT_FALSE(window->isMinimized()) << "restored to normal";
  EXPECT_EQ(expert.Starts, 1) << "started once";
  EXPECT_TRUE(Boxes.empty());
}

// The exception must not leave Execute, since the caller is the host. The half-built window is
// dropped, so MainWindow is null and the next command starts from nothing. Starts ends at 2: one
// failed start and one good one.
TEST_F(BcbTarnwickExpertTest, AStartThatRaisesShowsTheErrorAndTheNextCommandBuildsAnew) {
  TStartFailingExpert& expert = Make();
  expert.FailStart = true;
  expert.Execute();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "An exception occurred in the expert");
  EXPECT_EQ(Boxes[0].Caption, "Error");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(expert.MainWindow(), nullptr) << "no unstarted window is kept";

  expert.FailStart = false;
  expert.Execute();
  ASSERT_NE(expert.MainWindow(), nullptr);
  EXPECT_TRUE(expert.MainWindow()->isVisible());
  EXPECT_EQ(expert.Starts, 2);
}

// Goes through OK, Cancel, OK with an emptied path, and a restart, each stage building on the
// state the one before it left.
TEST_F(BcbTarnwickExpertTest, OptionsOkSetsTheShortcutEverywhereCancelChangesNothing) {
  TStartFailingExpert& expert = Make();
  expert.Execute();
  TBCBTarnwickForm* window = expert.MainWindow();
  ASSERT_NE(window, nullptr);
  TAction* ideAction = Host.Actions.Find("KLDBCBTarnwick_Action");

  RunOptions([](TTarnwickOptionsForm& dialog) {
    EXPECT_EQ(dialog.HotKey1->HotKey(), 0) << "the window's copy: none yet";
    // The modifiers pressed with T are kept as they are, which gives the scCtrl | scShift | 'T'
    // expected below.
    QTest::keyClick(dialog.HotKey1, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    dialog.Edit1->setText("/usr/bin/thunar");
    EXPECT_EQ(dialog.Edit1->toolTip(), "/usr/bin/thunar");
    return int(QDialog::Accepted);
  });
  const TShortCut chosen = scCtrl | scShift | 'T';
  EXPECT_EQ(expert.IdeShortCut(), chosen);
  // The chosen value has to reach four places: the expert, the host's action, the window's copy
  // and the registry. The checks from here on take them one by one.
  EXPECT_EQ(KeySequenceToShortCut(ideAction->shortcut()), chosen) << "the IDE's action at once";
  EXPECT_EQ(window->IdeShortCut, chosen);
  EXPECT_EQ(window->FileManagerPath, "/usr/bin/thunar");
  EXPECT_TRUE(window->Action(TCommandId::RunFileManager)->isVisible());
  {
    // Reads the stored value directly, not through the expert. The value's name is the expert's
    // identifier with "ShortCut" added, so changing either loses the shortcut users have saved.
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly("KLD.BCB_TARNWICK_EXPERT"));
    EXPECT_EQ(registry.ReadInteger("KLD.BCB_TARNWICK_EXPERTShortCut"), chosen);
  }

  // Changes both fields and then cancels, so a dialog that wrote its fields through at once would
  // be caught.
  RunOptions([&](TTarnwickOptionsForm& dialog) {
    EXPECT_EQ(dialog.HotKey1->HotKey(), chosen) << "the next opening shows it";
    EXPECT_EQ(dialog.Edit1->text(), "/usr/bin/thunar");
    QTest::keyClick(dialog.HotKey1, Qt::Key_F5);
    dialog.Edit1->clear();
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(expert.IdeShortCut(), chosen) << "Cancel changes nothing";
  EXPECT_EQ(window->FileManagerPath, "/usr/bin/thunar");

  // The hot key is not touched this time, and OK must keep it: the restart below still expects the
  // chosen one.
  RunOptions([](TTarnwickOptionsForm& dialog) {
    dialog.Edit1->clear();
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(window->FileManagerPath, "");
  EXPECT_EQ(window->Action(TCommandId::RunFileManager)->isVisible(), window->FileManagerAvailable())
      << "an empty path means the default file manager, shown only where there is one";

  // After a restart of the IDE the expert loads the shortcut again.
  Expert.reset();
  Make();
  EXPECT_EQ(Expert->IdeShortCut(), chosen);
  EXPECT_EQ(KeySequenceToShortCut(Host.Actions.Find("KLDBCBTarnwick_Action")->shortcut()), chosen);
}

// Here the dialog is built alone, so it shows its own preset. Opened from the window in the test
// above, it showed the window's value, 0, instead.
TEST_F(BcbTarnwickExpertTest, TheOptionsDialogAsDesigned) {
  TTarnwickOptionsForm dialog;
  EXPECT_EQ(dialog.objectName(), "TarnwickOptionsForm");
  EXPECT_EQ(dialog.windowTitle(), "Options");
  EXPECT_EQ(dialog.width(), 365);
  EXPECT_EQ(dialog.HotKey1->geometry(), QRect(82, 4, 191, 21));
  EXPECT_EQ(dialog.Edit1->geometry(), QRect(82, 34, 171, 21));
  EXPECT_EQ(dialog.Button1->text(), "&OK");
  EXPECT_TRUE(dialog.Button1->isDefault());
  EXPECT_EQ(dialog.Button2->text(), "Cancel");
  // 32880 is 0x8070: Alt, 0x8000, plus the key code of F1, 0x70.
  EXPECT_EQ(dialog.HotKey1->HotKey(), 32880) << "preset to Alt+F1";
  // A letter pressed without a modifier is not left bare. Alt is added, while Ctrl+Shift+T in the
  // test above stayed unchanged.
  QTest::keyClick(dialog.HotKey1, Qt::Key_G);
  EXPECT_EQ(dialog.HotKey1->HotKey(), scAlt | 'G') << "completed with Alt";
  // "..." picks a program; the name comes back trimmed.
  dialog.Edit1->setText("  /usr/bin/pcmanfm  ");
  // Has to be installed before Button3Click, which runs the picker and returns after it is
  // answered. The filter check makes sure that the picker looks for executable files, and /bin/sh
  // is one.
  SetDialogRunner([](QDialog& picker) {
    auto* files = qobject_cast<QFileDialog*>(&picker);
    EXPECT_NE(files, nullptr);
    if (!files) return int(QDialog::Rejected);
    EXPECT_TRUE(files->filter() & QDir::Executable);
    files->selectFile("/bin/sh");
    return int(QDialog::Accepted);
  });
  dialog.Button3Click();
  SetDialogRunner(nullptr);
  EXPECT_EQ(dialog.Edit1->text(), "/bin/sh");
}
