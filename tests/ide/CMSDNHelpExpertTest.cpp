// The help expert against the host double: its registration with and without a collection,
// its menu entry, and the word it takes from the IDE editor's cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "CMSDNHelpExpert.h"
#include "DialogRunner.h"
#include "HelpWindow.h"
#include "HostDouble.h"
#include "TempConfig.h"

namespace {

const std::string Fixture = "qthelp://org.tarnwick.fixture/doc/";

// The tests share an active window that looks like the IDE's editor, a default collection and a
// host. Most of what a test varies is one of these three.
class CMSDNHelpExpertTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A test may still change this after SetUp: the one without a collection does so, and
    // registration follows the new value.
    setenv("TARNWICK_DEFAULT_HELP", HELP_FIXTURE, 1);
    CMSDNHelpExpertUnitStart();
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int(mrOk);
    });
    Editor.setObjectName("EditWindow1");
    Editor.show();
    // The word is taken from the editor just while an editor window is active. Without this line
    // the lookups by word would get the empty word.
    QApplication::setActiveWindow(&Editor);
  }
  void TearDown() override {
    QApplication::setActiveWindow(nullptr);
    SetMessageBoxRunner(nullptr);
    // Pairs with the unit's start in SetUp, so that each test begins with the unit freshly
    // started.
    CMSDNHelpExpertUnitStop();
    unsetenv("TARNWICK_DEFAULT_HELP");
  }
  // The experts Register handed to the host.
  std::vector<TIntfPtr<TIExpert>> Register() {
    std::vector<TIntfPtr<TIExpert>> registered;
    // Takes a reference to each expert handed over, and the returned vector keeps them alive for
    // the caller. It stays empty when registration gives up before reaching the host.
    SetLibraryExpertRegistrar([&](TIExpert* expert) { registered.emplace_back(expert); });
    RegisterCMSDNHelpExpert();
    SetLibraryExpertRegistrar(nullptr);
    return registered;
  }
  static std::string Shown(TCMSDNHelpExpert& expert) {
    // There is no window until a lookup has shown one, hence the null check.
    THelpWindow* window = expert.HelpLookup().LastWindow();
    return window ? window->Source().toString().toStdString() : "(none)";
  }

  TTempConfig Config;
  THostDouble Host;
  QWidget Editor;
  std::vector<TMessageBox> Boxes;
};

}  // namespace

// The three items of the host's menu become six. The entry has a separator on both sides, because
// HelpAboutItem follows it.
TEST_F(CMSDNHelpExpertTest, RegisterAddsTheEntryAfterTheCustomizeItemWhileACollectionIsThere) {
  const std::vector<TIntfPtr<TIExpert>> registered = Register();
  ASSERT_EQ(registered.size(), 1u);
  TIExpert& expert = *registered[0];
  EXPECT_EQ(expert.GetName(), "KLD BCB MSDN Help");
  EXPECT_EQ(expert.GetIDString(), "KLD.BCB_MSDN_HELP_EXPERT");
  EXPECT_EQ(expert.GetState(), esEnabled);
  EXPECT_EQ(Host.ItemNames("HelpMenu"),
            (std::vector<std::string>{"HelpContentsItem", "HelpCustomizeItem", "-", "KLD_MSDN_Help", "-",
                                      "HelpAboutItem"}));
  TAction* action = Host.Actions.Find("KLD_MSDN_Help_Action");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), "&C++ Reference") << "the collection's title";
  EXPECT_EQ(action->statusTip(), "Call MSDN Collection Help");
  EXPECT_EQ(action->shortcut(), QKeySequence("Alt+F1"));
}

// The count is taken before registering, so an entry that was added and not removed again would
// show. The caption keeps its general text, as there is no collection title to replace it.
TEST_F(CMSDNHelpExpertTest, WithoutACollectionRegisterDestroysTheExpertAndItsEntry) {
  setenv("TARNWICK_DEFAULT_HELP", "", 1);
  const std::size_t items = Host.ItemNames("HelpMenu").size();
  EXPECT_TRUE(Register().empty());
  EXPECT_EQ(Host.ItemNames("HelpMenu").size(), items);
  EXPECT_EQ(Host.Actions.Find("KLD_MSDN_Help_Action"), nullptr);
  EXPECT_EQ(MSDNHelpCaption, "&MSDN Help");
  EXPECT_TRUE(Boxes.empty()) << "no message";
}

// Inside a word the whole word counts, wherever the caret is in it. On white space the blanks are
// skipped to the next word. On punctuation just the punctuation is skipped: in "f(;  ) g" at 2,
// the ";" is passed, a blank follows, and the answer is empty although "g" comes later.
TEST_F(CMSDNHelpExpertTest, TheWordAtTheEditorCursorLeavesTheCaretWhereItWas) {
  const struct {
    const char* Text;
    int Caret;
    const char* Word;
  } cases[] = {
      {"int printf(x);", 6, "printf"},   // inside
      {"int printf(x);", 4, "printf"},   // at its start
      {"int printf(x);", 9, "printf"},   // on its last character
      {"int printf(x);", 10, "x"},       // just past it: the word after the punctuation
      {"a =   value;", 3, "value"},      // white space, then a word
      {"f(;  ) g", 2, ""},               // punctuation, then blanks: none
      {"x = (;", 4, ""},                 // punctuation up to the end
      {"end;\n  next", 4, "next"},       // at a line end the next line's word
      {"last  ", 5, ""},                 // blanks up to the end of the text
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    Host.Buffers.clear();
    const auto buffer = Host.AddBuffer("a.cpp", c.Text, c.Caret);
    EXPECT_EQ(WordAtIdeEditorCursor(), c.Word) << c.Text << " at " << c.Caret;
    // Finding the word moves the caret of the shared buffer, so this fails if the caret is not put
    // back afterwards.
    EXPECT_EQ(buffer->Offset, c.Caret) << c.Text << ": the caret is back";
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(CMSDNHelpExpertTest, AnotherActiveWindowOrNoEditorGivesTheEmptyWord) {
  // The caret stands inside a word, so an empty answer below comes from the active window and not
  // from the text.
  Host.AddBuffer("a.cpp", "printf", 2);
  Host.Window.show();
  QApplication::setActiveWindow(&Host.Window);  // the IDE's main window, as from the menu
  EXPECT_EQ(WordAtIdeEditorCursor(), "");
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(WordAtIdeEditorCursor(), "");
  QApplication::setActiveWindow(&Editor);
  // The editor is active again at this point, which leaves the missing buffer as the one reason
  // for an empty word.
  Host.Buffers.clear();
  EXPECT_EQ(WordAtIdeEditorCursor(), "") << "no buffer";
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(CMSDNHelpExpertTest, TheCommandShowsTheWordsTopicOrTheStartWithoutEditorServices) {
  TIntfPtr<TCMSDNHelpExpert> expert(new TCMSDNHelpExpert);
  // Offset 7 is the "c" of "vector", so the word is "vector" without "std::", and the lookup still
  // finds the std::vector topic.
  Host.AddBuffer("a.cpp", "std::vector<int> v;", 7);
  expert->Execute();
  EXPECT_EQ(Shown(*expert), Fixture + "vector.html");

  // From here on the host denies having editor services. The command must report this once and
  // then go on to open the help, not stop at the message.
  Host.Refuse(IOTAEditorServices::IID);
  expert->Execute();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Editor services not found");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(Shown(*expert), Fixture + "start.html") << "the empty word: the start topic";
}
