// The host's Help menu and the application's help command: Contents and Keyword Search on
// the IDE help, Customize... storing the listed help files, and the package's "BCB Help"
// reaching the host's help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>

#include "AppBuilderForm.h"
#include "Application.h"
#include "DialogRunner.h"
#include "EditBuffer.h"
#include "HelpCollection.h"
#include "HelpCustomizeForm.h"
#include "HostHelp.h"
#include "IdeHost.h"
#include "Registry.h"
#include "TempConfig.h"

namespace {

// Page names are appended to this to form the full address a help window should show.
const std::string Fixture = "qthelp://org.tarnwick.fixture/doc/";

class HostHelpTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before any test makes its host, so the host finds the fixture as its default help. A
    // test that wants no default overwrites it.
    setenv("TARNWICK_DEFAULT_HELP", HELP_FIXTURE, 1);
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box.Text.toStdString());
      return int(mrOk);
    });
  }
  void TearDown() override {
    SetMessageBoxRunner(nullptr);
    // Cleared here as well as in the tests, because a runner can hold references to a test's
    // locals.
    SetDialogRunner(nullptr);
    unsetenv("TARNWICK_DEFAULT_HELP");
  }
  // Gives a text even without a window, so a missing one fails the comparison instead of crashing
  // the test.
  static std::string Shown(THelpWindow* window) {
    return window ? window->Source().toString().toStdString() : "(none)";
  }
  // The index page of the window, with the filter it shows.
  static std::string IndexShown(THelpWindow* window) {
    // Tab 1 is the index; a window on another tab gives a text that no expected value matches.
    if (!window || window->Tabs->currentIndex() != 1) return "(no index)";
    return "index:" + window->IndexFilter->text().toStdString();
  }
  TTempConfig Config;
  std::vector<std::string> Boxes;
};

TEST_F(HostHelpTest, ContentsAndKeywordSearchShowTheIdeHelpAndTheCaretStays) {
  TTempFolder tree;
  // The word "vector" covers columns 3 to 8 of row 1 and "v" stands at column 10. Row 3 is empty.
  const std::string source = tree.Write("Unit1.cpp", "  vector v;\nsingle(x);\n\n");
  {
    // The inner block ends the host before the check that its help handler is gone.
    TIdeHost host;
    EXPECT_TRUE(Application().HasHelpHandler()) << "the host's help for its run";
    host.Command("HelpContentsCommand")->trigger();
    EXPECT_EQ(Shown(host.Help().LastWindow()), Fixture + "start.html");
    host.Command("HelpKeywordCommand")->trigger();
    EXPECT_EQ(IndexShown(host.Help().LastWindow()), "index:") << "no editor: the whole index";

    std::string error;
    TEditBuffer* buffer = host.OpenFile(source, error);
    ASSERT_NE(buffer, nullptr) << error;
    struct TCase {
      int Row, Column;
      std::string Topic;  // the page shown, or the index with its filter
    };
    // The search skips blanks forward from the caret: column 1 leads to "vector", and column 9,
    // just behind that word, leads on to "v". Inside a word the whole word counts, so column 4 of
    // row 2 gives "single", not "gle".
    const TCase cases[] = {
        {1, 1, Fixture + "vector.html"},  // blanks, then the word: found as "std::vector"
        {1, 9, "index:v"},                // a word without topics: the index filtered by it
        {2, 4, Fixture + "start.html#single"},
        {3, 1, "index:"},  // no word after the caret: the whole index
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Topic);
      ASSERT_TRUE(buffer->MoveTo(c.Row, c.Column));
      host.Command("HelpKeywordCommand")->trigger();
      THelpWindow* window = host.Help().LastWindow();
      // An expected text starting with "index:" is compared with the index filter, any other with
      // the page address.
      EXPECT_EQ(c.Topic.starts_with("index:") ? IndexShown(window) : Shown(window), c.Topic);
      EXPECT_EQ(buffer->Row(), c.Row);
      EXPECT_EQ(buffer->Column(), c.Column);
    }
  }
  EXPECT_FALSE(Application().HasHelpHandler()) << "cleared at the host's end";
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(HostHelpTest, CustomizeAddsAndRemovesHelpFilesAndStoresThemOnOk) {
  // Replaces the fixture set in SetUp with an empty value, so that only the files listed in the
  // dialog can supply help.
  setenv("TARNWICK_DEFAULT_HELP", "", 1);
  TTempFolder files;
  THelpCollection opened;
  ASSERT_TRUE(opened.Open(HELP_FIXTURE));
  // Three ways to be unreadable as help: plain text, a database header followed by junk, and a
  // real collection file. The explicit length of 16 keeps the header's closing zero byte in the
  // string.
  const std::string refused[] = {
      files.Write("notes.qch", "plain text\n"),
      files.Write("cut.qch", std::string("SQLite format 3\0", 16) + "the rest is gone"),
      opened.CollectionFile().toStdString(),  // a collection file, no help file
  };
  TIdeHost host;
  host.Command("HelpContentsCommand")->trigger();
  EXPECT_EQ(host.Help().LastWindow(), nullptr) << "nothing listed, no default collection";

  // Each run: what the list showed, then the steps on it; OK or Cancel.
  std::vector<std::string> chosen;  // what Add...'s file chooser answers, in turn
  std::vector<std::vector<std::string>> listed;
  // Runs the customize command with a scripted user. One runner serves both dialogs, because
  // pressing Add in the form opens a file chooser while the form's own run is still going on.
  auto customize = [&](std::function<void(THelpCustomizeForm&)> steps, bool ok) {
    SetDialogRunner([&, steps, ok](QDialog& dialog) {
      if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
        // Takes the next queued answer, so the steps must put one name in the queue for each press
        // of Add.
        chooser->selectFile(QString::fromStdString(chosen.front()));
        chosen.erase(chosen.begin());
        return int(QDialog::Accepted);
      }
      auto* form = qobject_cast<THelpCustomizeForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      // EXPECT does not stop the run, so this return keeps the steps from using a null form.
      if (!form) return int(QDialog::Rejected);
      // Recorded before the steps change anything, so it shows what was stored by the runs before.
      listed.push_back(form->ListedFiles());
      steps(*form);
      return int(ok ? QDialog::Accepted : QDialog::Rejected);
    });
    host.Command("HelpCustomizeCommand")->trigger();
    SetDialogRunner(nullptr);
  };
  customize(
      [&](THelpCustomizeForm& form) {
        EXPECT_FALSE(form.RemoveButton->isEnabled());
        for (const std::string& file : refused) {
          chosen.push_back(file);
          form.AddButton->click();
        }
        // The same file is chosen twice, and the stored list is expected to hold it once.
        chosen = {HELP_FIXTURE, HELP_FIXTURE};
        form.AddButton->click();
        form.AddButton->click();  // listed once
      },
      true);
  // One message per refused file and none for the repeated one. This is an ASSERT because the loop
  // below indexes both lists by the same number.
  ASSERT_EQ(Boxes.size(), std::size(refused));
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    EXPECT_EQ(Boxes[i], "Cannot add \"" + refused[i] + "\": it is not a readable help file (.qch).");
  EXPECT_EQ(TIdeHelp::ListedCollections(), std::vector<std::string>{HELP_FIXTURE});
  host.Command("HelpContentsCommand")->trigger();
  EXPECT_EQ(Shown(host.Help().LastWindow()), Fixture + "start.html") << "the listed file is the IDE's help";

  auto removeFirst = [](THelpCustomizeForm& form) {
    // Remove is enabled only with a row selected, so the row is set first.
    form.Collections->setCurrentRow(0);
    ASSERT_TRUE(form.RemoveButton->isEnabled());
    form.RemoveButton->click();
    EXPECT_EQ(form.Collections->count(), 0);
  };
  customize(removeFirst, false);
  EXPECT_EQ(TIdeHelp::ListedCollections(), std::vector<std::string>{HELP_FIXTURE}) << "Cancel keeps the list";
  customize(removeFirst, true);
  EXPECT_TRUE(TIdeHelp::ListedCollections().empty());
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(IdeHelpKey));
  // An emptied list is stored as a count of 0.
  EXPECT_EQ(registry.ReadInteger("Collections_Count"), 0);
  // The third run lists the file again, because the removal in the second was cancelled.
  EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{{}, {HELP_FIXTURE}, {HELP_FIXTURE}}));
}

TEST_F(HostHelpTest, ThePackagesBcbHelpReachesTheHostsHelp) {
  TIdeHost host;
  host.MainWindow()->show();
  std::string error;
  ASSERT_NE(host.LoadPackage(TARNWICK_PACKAGE, error), nullptr) << error;
  ASSERT_TRUE(host.ActionList()->Find("KLDBCBTarnwick_Action")->Execute());
  // Lets queued events run before the package's form is looked up.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  QWidget* window = Application().FindComponent("BCBTarnwickForm");
  ASSERT_NE(window, nullptr);
  auto* bcbHelp = window->findChild<QAction*>("BCBHelpAction");
  ASSERT_NE(bcbHelp, nullptr);
  bcbHelp->trigger();
  EXPECT_EQ(Shown(host.Help().LastWindow()), Fixture + "start.html") << "the host answered, not the package";
  // The form is closed while the package it came from is still loaded.
  window->close();
  host.UnloadPackages();
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace
