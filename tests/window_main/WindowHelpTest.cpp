// The Help menu's commands on the window: which word each looks up, where, and when they are
// enabled; the caret's place in the status bar; the home page and the about box.
#include <QLabel>

#include "AboutBox.h"
#include "Application.h"
#include "ExternalUrl.h"
#include "HelpRegistration.h"
#include "IdeHelp.h"
#include "WindowTestUtil.h"

namespace {

const std::string Fixture = "qthelp://org.tarnwick.fixture/doc/";

class WindowHelpTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetExternalUrlOpener([this](const QUrl& url) {
      Opened.push_back(url.toString().toStdString());
      return true;
    });
  }
  void TearDown() override {
    Application().SetHelpHandler(nullptr);
    SetExternalUrlOpener(nullptr);
    WindowTest::TearDown();
  }
  static void RegisterFixture() {
    std::string error;
    ASSERT_TRUE(WriteHelpRegistration(HELP_FIXTURE, "Fixture", error)) << error;
  }
  // The host's help command, recorded.
  void RecordHostHelp() {
    Application().SetHelpHandler([this](int command, const std::string& data) {
      HostCalls.push_back(std::to_string(command) + ":" + data);
      return true;
    });
  }
  // Shows rel in the viewer with the caret at (line, column), 0-based.
  void ShowAt(const std::string& rel, int line, int column) {
    Select(rel);
    Form->Viewer->SetCaret(line, column);
  }
  static std::string Shown(THelpWindow* window) {
    return window ? window->Source().toString().toStdString() : "(none)";
  }

  std::vector<std::string> Opened;
  std::vector<std::string> HostCalls;
};

TEST_F(WindowHelpTest, CurrentWordHelpTakesTheSelectionMSDNHelpTheWordAtTheCaret) {
  RegisterFixture();
  Tree.Write("a.cpp", "single twice;\n");
  Open();
  RecordHostHelp();
  std::vector<QString> dialogs;
  SetDialogRunner([&](QDialog& dialog) {
    dialogs.push_back(dialog.windowTitle());
    return int(QDialog::Rejected);
  });
  ShowAt("a.cpp", 0, 2);
  Form->Viewer->SelectInLine(0, 7, 5);  // "twice", the caret after it
  ASSERT_TRUE(Execute(TCommandId::CurrWordHelpAction));
  ASSERT_TRUE(Execute(TCommandId::MSDNHelpAction));
  EXPECT_EQ(HostCalls, (std::vector<std::string>{"257:twice"}));
  // MSDN Help took the word at the caret, after the selection: "twice" has two topics, and
  // "Topics Found" was cancelled.
  EXPECT_EQ(dialogs, (std::vector<QString>{"Topics Found"}));
  EXPECT_EQ(Form->MSDNHelp.LastWindow(), nullptr);
  ShowAt("a.cpp", 0, 3);
  ASSERT_TRUE(Execute(TCommandId::MSDNHelpAction));
  EXPECT_EQ(Shown(Form->MSDNHelp.LastWindow()), Fixture + "start.html#single");
  ASSERT_TRUE(Execute(TCommandId::CurrWordHelpAction));
  ASSERT_TRUE(Execute(TCommandId::BCBHelpAction));
  EXPECT_EQ(HostCalls, (std::vector<std::string>{"257:twice", "257:single", "3:"}));
}

TEST_F(WindowHelpTest, MSDNHelpOnAProjectFileOpensTheCollectionAtItsStart) {
  RegisterFixture();
  Tree.Write("p.bpr", "single\n");
  Open();
  ShowAt("p.bpr", 0, 2);
  ASSERT_TRUE(Execute(TCommandId::MSDNHelpAction));
  EXPECT_EQ(Shown(Form->MSDNHelp.LastWindow()), Fixture + "start.html");
}

TEST_F(WindowHelpTest, MSDNHelpIsDisabledWithoutACollection) {
  setenv("TARNWICK_DEFAULT_HELP", "", 1);
  Open();
  EXPECT_FALSE(Enabled(TCommandId::MSDNHelpAction));
  Form.reset();
  setenv("TARNWICK_DEFAULT_HELP", HELP_FIXTURE, 1);  // the C++ reference's place taken
  Open();
  EXPECT_TRUE(Enabled(TCommandId::MSDNHelpAction));
  EXPECT_EQ(Form->MSDNHelp.FTitle, "C++ Reference");
  unsetenv("TARNWICK_DEFAULT_HELP");
}

TEST_F(WindowHelpTest, TheStatusBarShowsTheCaretWhileTheViewerHoldsText) {
  Tree.Write("a.cpp", "int a;\n\tint bcdef;\n");
  Tree.Write("empty.cpp", "");
  Open();
  Form->StatusPanels[0]->setText("stale");
  Select("empty.cpp");
  EXPECT_FALSE(Enabled(TCommandId::CurrWordHelpAction));
  EXPECT_EQ(Form->StatusPanels[0]->text(), "");
  ShowAt("a.cpp", 0, 0);
  EXPECT_TRUE(Enabled(TCommandId::CurrWordHelpAction));
  EXPECT_EQ(Form->StatusPanels[0]->text(), " 1: 1");
  Form->Viewer->SetCaret(1, 4);  // a tab counts as one column
  Form->ActionList1->Update();
  EXPECT_EQ(Form->StatusPanels[0]->text(), " 2: 5");
}

TEST_F(WindowHelpTest, WithoutAHostTheIdeHelpShowsTheDefaultCollection) {
  setenv("TARNWICK_DEFAULT_HELP", HELP_FIXTURE, 1);
  Tree.Write("a.cpp", "vector v;\n");
  Open();
  ASSERT_TRUE(Enabled(TCommandId::BCBHelpAction));
  ASSERT_TRUE(Execute(TCommandId::BCBHelpAction));
  EXPECT_EQ(Shown(Form->IdeHelp().LastWindow()), Fixture + "start.html");
  ShowAt("a.cpp", 0, 1);
  ASSERT_TRUE(Execute(TCommandId::CurrWordHelpAction));
  EXPECT_EQ(Shown(Form->IdeHelp().LastWindow()), Fixture + "vector.html");
  unsetenv("TARNWICK_DEFAULT_HELP");
}

TEST_F(WindowHelpTest, HomePageAndAboutBox) {
  Open();
  QString aboutTitle;
  SetDialogRunner([&](QDialog& dialog) {
    aboutTitle = dialog.windowTitle();
    EXPECT_EQ(dialog.parentWidget(), Form.get());
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Execute(TCommandId::AboutBCBTarnwick1));
  EXPECT_EQ(aboutTitle, "About BCB Tarnwick");
  ASSERT_TRUE(Execute(TCommandId::ExpertWEBpage1));
  EXPECT_EQ(Opened, (std::vector<std::string>{ExpertHomePage}));
  // No guide beside the test program: Expert's Help shows nothing, silently.
  ASSERT_TRUE(Execute(TCommandId::ExpertsHelp1));
  EXPECT_EQ(Form->MSDNHelp.LastWindow(), nullptr);
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace
