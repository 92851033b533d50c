// TCMSDNHelp with the real help window, offscreen.
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

#include "CMSDNHelp.h"
#include "HelpRegistration.h"
#include "HelpUiTestUtil.h"
#include "HelpWindow.h"

namespace {

// Runs keyword and file lookups through TCMSDNHelp and reads back which page its window shows. A
// test registers a collection file with Register, calls ShowKeyword or ShowHelpFile, then compares
// the page with Shown. When a word has several topics, ChosenRow answers the chooser and
// ChooserRows keeps the rows it offered.
const std::string Fixture = "qthelp://org.tarnwick.fixture/doc/";

class CMSDNHelpTest : public HelpUiTest {
protected:
  // A failed ASSERT in here only leaves this function; the calling test goes on.
  void Register(const std::string& file) {
    std::string error;
    ASSERT_TRUE(WriteHelpRegistration(file, "Fixture", error)) << error;
  }
  // Gives "(none)" when there is no window, so that tables can list it like any address.
  static std::string Shown(const TCMSDNHelp& help) {
    return help.LastWindow() ? help.LastWindow()->Source().toString().toStdString() : "(none)";
  }
};

TEST_F(CMSDNHelpTest, ShowKeywordShowsTheTopicsOfTheWord) {
  Register(HELP_FIXTURE);
  TCMSDNHelp help;
  ASSERT_TRUE(help.Available());
  EXPECT_EQ(help.FTitle, "Fixture");
  const struct {
    std::string Word;
    int Chosen;
    bool Shown;
    std::string Url;
  } cases[] = {
      {"", 0, true, Fixture + "start.html"},
      {"single", 0, true, Fixture + "start.html#single"},
      {"vector", 0, true, Fixture + "vector.html"},  // found as std::vector
      {"twice", 1, true, Fixture + "links.html"},    // the second of "Topics Found"
      {"twice", -1, false, "(none)"},                // "Topics Found" cancelled
      {"two\nlines", 0, false, "(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Word + " " + std::to_string(c.Chosen));
    // The row the chooser will return, counted from zero; -1 cancels it. "twice" offers Printing
    // and Links, so row 1 leads to links.html.
    ChosenRow = c.Chosen;
    EXPECT_EQ(help.ShowKeyword(c.Word), c.Shown);
    // One help object serves all the cases, so "(none)" after a cancelled choice shows that
    // LastWindow does not keep the window of an earlier word.
    EXPECT_EQ(Shown(help), c.Url);
    if (c.Shown) {
      EXPECT_TRUE(help.LastWindow()->isVisible());
    }
  }
  EXPECT_EQ(ChooserRows, (std::vector<std::string>{"Printing", "Links"}));
}

TEST_F(CMSDNHelpTest, AWordNotInTheIndexShowsTheIndexFilteredByIt) {
  Register(HELP_FIXTURE);
  TCMSDNHelp help;
  // The word has no topic, yet the call counts as successful because the index is shown.
  ASSERT_TRUE(help.ShowKeyword("tw"));
  THelpWindow* window = help.LastWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Tabs->currentIndex(), 1);
  EXPECT_EQ(window->IndexFilter->text(), "tw");
}

TEST_F(CMSDNHelpTest, WithoutACollectionNothingIsShownUntilOneIsRegistered) {
  TCMSDNHelp help;
  EXPECT_FALSE(help.Available());
  EXPECT_FALSE(help.ShowKeyword("single"));
  EXPECT_EQ(help.LastWindow(), nullptr);
  Register(HELP_FIXTURE);
  // The same object finds the collection registered after it was made, so registration is not read
  // just once at construction.
  EXPECT_TRUE(help.ShowKeyword("single"));
  EXPECT_EQ(Shown(help), Fixture + "start.html#single");
}

TEST_F(CMSDNHelpTest, ARegisteredFileThatIsNoCollectionShowsNothing) {
  const std::string bad = Config.Folder().Write("bad.qch", "garbage");
  // A file with other contents, one that doesn't exist, and a folder.
  for (const std::string& file : {bad, Config.Path() + "/missing.qch", Config.Path()}) {
    SCOPED_TRACE(file);
    Register(file);
    TCMSDNHelp help;
    EXPECT_TRUE(help.Available());  // registered: the command is enabled, and stays silent
    EXPECT_FALSE(help.LoadHtmlHelp());
    EXPECT_FALSE(help.ShowKeyword("single"));
    EXPECT_FALSE(help.ShowKeyword(""));
  }
}

TEST_F(CMSDNHelpTest, ShowHelpFileWorksWithoutACollectionAndTheWindowsGoWithTheLookup) {
  QPointer<THelpWindow> window;
  {
    TCMSDNHelp help;
    EXPECT_FALSE(help.ShowHelpFile(Config.Path() + "/missing.qch"));
    // No collection is registered in this test; the file is opened straight from its path.
    ASSERT_TRUE(help.ShowHelpFile(HELP_FIXTURE));
    EXPECT_EQ(Shown(help), Fixture + "start.html");
    window = help.LastWindow();
    // The same file again reuses its window.
    ASSERT_TRUE(help.ShowHelpFile(HELP_FIXTURE));
    EXPECT_EQ(help.LastWindow(), window.data());
  }
  // The QPointer turns null when its window is deleted, which shows that the window went with the
  // help object.
  EXPECT_TRUE(window.isNull());
}

}  // namespace
