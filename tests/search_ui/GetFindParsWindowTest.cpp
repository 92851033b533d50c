/*
 * Plays the user of the find dialog and checks what it shows, what GetFindParameters returns and
 * what ends up in the registry store. Answer installs a dialog runner; the test then calls
 * GetFindParameters, whose dialog lands in that runner, which notes its first look in Seen, works
 * the widgets and hands back the window's result. Other tests build TGetFindParsWindow themselves
 * and read its widgets directly. Store fills the settings before a dialog is made, while Stored
 * and StoredHistory read them back through a registry object of their own, so key and value names
 * here must equal the dialog's.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "GetFindParsWindow.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "StringList.h"
#include "TempConfig.h"

namespace {

// Has to match the dialog's key letter for letter, "Paramters" included; with another spelling
// Store would go unnoticed and Stored would find nothing.
const char* const Key = "Software\\KLD\\GetSearchParamtersWindow";

std::vector<std::string> Entries(const TStringList& list) { return list.Items(); }

class GetFindParsWindowTest : public ::testing::Test {
protected:
  // The runner from Answer captures this fixture, so it is removed before the fixture goes; left
  // installed, a later dialog would write into a destroyed Seen.
  void TearDown() override { SetDialogRunner(nullptr); }

  // The runner sees the dialog as GetFindParameters shows it, then lets act answer it.
  void Answer(std::function<void(TGetFindParsWindow&)> act) {
    // act is captured by copy because the runner is called only after Answer has returned. It
    // stays installed until the next Answer or TearDown.
    SetDialogRunner([this, act](QDialog& dialog) {
      auto& window = static_cast<TGetFindParsWindow&>(dialog);
      // Taken before act touches the widgets, so Seen holds what the dialog proposed and not what
      // was answered.
      Seen = Look{window.ComboBox1->currentText(), window.ItemIndex(),
                  window.CheckBox1->isChecked(), window.CheckBox2->isChecked(),
                  window.CheckBox3->isChecked()};
      act(window);
      // A window that act leaves open still has the result 0, which is QDialog::Rejected, so it
      // counts as cancelled.
      return window.result();
    });
  }
  static void Confirm(TGetFindParsWindow& window) { window.Button1->click(); }
  // Returns an action for Answer; text is captured by value since the action outlives this call.
  static std::function<void(TGetFindParsWindow&)> Type(const QString& text) {
    return [text](TGetFindParsWindow& window) {
      window.ComboBox1->setEditText(text);
      window.Button1->click();
    };
  }

  // Writes all three flags on each call, so a second call for another history has to repeat the
  // flags it wants to keep. The ASSERT leaves only this helper: after a failure the calling test
  // still runs on.
  void Store(int caseSensitive, int wholeWords, int fromCursor,
             const std::vector<std::string>& history, const char* historyName = "FindHistory") {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(Key, true));
    registry.WriteInteger("FindCaseSensitive", caseSensitive);
    registry.WriteInteger("FindWholeWords", wholeWords);
    registry.WriteInteger("FindFromCurr", fromCursor);
    TStringList list;
    for (const std::string& entry : history) list.Append(entry);
    RegWriteStrings(registry, historyName, list);
  }
  // An absent key or value gives nullopt, which keeps "never stored" apart from a stored 0.
  std::optional<int> Stored(const char* name) {
    TRegistry registry;
    int value = 0;
    if (!registry.OpenKeyReadOnly(Key) || !RegReadInteger(registry, name, value, 0))
      return std::nullopt;
    return value;
  }
  // Without the key the list stays empty, so a missing history shows up as a failed comparison in
  // the test.
  std::vector<std::string> StoredHistory(const char* name = "FindHistory") {
    TRegistry registry;
    TStringList list;
    if (registry.OpenKeyReadOnly(Key)) RegReadStrings(registry, name, list);
    return Entries(list);
  }

  // Item starts at -2, which no test expects, so a runner that was never called cannot pass for a
  // chosen mode.
  struct Look {
    QString Text;
    int Item = -2;
    bool Case = false, Whole = false, FromCursor = false;
  };

  // gtest builds a new fixture for each test, so Config and Seen start afresh there; within one
  // test they last across loop rounds, and so do the settings stored by earlier rounds.
  TTempConfig Config;
  Look Seen;
};

TEST_F(GetFindParsWindowTest, EachUseHasItsCaptionHeightAndControls) {
  struct TCase {
    int Use;
    const char* Caption;
    int Height;
    bool Checks12, Check3, Radios;
  } cases[] = {
      {fuFind, "Find what?", 128, true, true, false},
      {fuFindInFiles, "Find in files...", 212, true, false, true},
      {fuFindFolderOrFile, "Find folder or file", 110, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Use);
    TGetFindParsWindow window(nullptr, c.Use);
    // isVisible() is false for children of a window that has not been shown, so the checks below
    // need this call.
    window.show();
    EXPECT_EQ(window.windowTitle(), c.Caption);
    EXPECT_EQ(window.height(), c.Height);
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight());  // a dialog border: fixed size
    // Looks controls up by object name; a missing control counts as hidden, which a renamed one
    // would too.
    const auto shown = [&window](const char* name) {
      auto* control = window.findChild<QWidget*>(name);
      return control && control->isVisible();
    };
    EXPECT_TRUE(shown("Label1") && shown("ComboBox1") && shown("Button1") && shown("Button2"));
    EXPECT_EQ(shown("CheckBox1"), c.Checks12);
    EXPECT_EQ(shown("CheckBox2"), c.Checks12);
    EXPECT_EQ(shown("CheckBox3"), c.Check3);
    EXPECT_EQ(shown("RadioGroup1"), c.Radios);
    EXPECT_EQ(window.RadioGroup1->title(), "Find in files mode");
    for (QWidget* control : window.findChildren<QWidget*>()) {  // nothing is cut off
      // geometry() is relative to the parent, so only direct children can be compared with the
      // window's height; the radio buttons inside a group box would be measured from the wrong
      // origin.
      if (!control->isVisible() || control->parentWidget() != &window) continue;
      EXPECT_LE(control->geometry().bottom(), window.height()) << control->objectName().toStdString();
    }
  }
  TGetFindParsWindow window(nullptr, fuFind);
  EXPECT_EQ(window.Label1->text(), "Find what");
  EXPECT_EQ(window.CheckBox1->text(), "Case sensitivity");
  EXPECT_EQ(window.CheckBox2->text(), "Whole words only");
  EXPECT_EQ(window.CheckBox3->text(), "From the cursor");
  EXPECT_EQ(window.RadioGroup1Items[0]->text(), "From the root folder");
  EXPECT_EQ(window.RadioGroup1Items[1]->text(), "In the current folder only");
  EXPECT_EQ(window.RadioGroup1Items[2]->text(), "In the current folder and subfolders");
  EXPECT_EQ(window.Button1->text(), "Find");
  EXPECT_TRUE(window.Button1->isDefault());
  EXPECT_EQ(window.Button2->text(), "Cancel");
  EXPECT_TRUE(window.ComboBox1->isEditable());
  EXPECT_EQ(window.FHistory.MaxCount, 20);
}

// Nothing is stored yet, so these are the defaults: case sensitivity is on while the other two
// boxes are off.
TEST_F(GetFindParsWindowTest, WithoutStoredSettingsLetterCaseMatters) {
  TGetFindParsWindow window(nullptr, fuFind);
  EXPECT_TRUE(window.CheckBox1->isChecked());
  EXPECT_FALSE(window.CheckBox2->isChecked());
  EXPECT_FALSE(window.CheckBox3->isChecked());
  EXPECT_EQ(window.ComboBox1->count(), 0);
  EXPECT_EQ(window.ComboBox1->currentText(), "");
}

TEST_F(GetFindParsWindowTest, StoredSettingsAndTheHistoryOfTheUseAreShown) {
  Store(0, 1, 1, {"newest", "older"});
  // Goes to a second value under the same key, leaving "FindHistory" alone: the find window below
  // lists two entries and the folder window one. The name is used as spelled here, so it must not
  // be corrected on one side only.
  Store(0, 1, 1, {"folder"}, "FindFodersHistory");
  TGetFindParsWindow find(nullptr, fuFind);
  EXPECT_FALSE(find.CheckBox1->isChecked());
  EXPECT_TRUE(find.CheckBox2->isChecked());
  EXPECT_TRUE(find.CheckBox3->isChecked());
  ASSERT_EQ(find.ComboBox1->count(), 2);
  EXPECT_EQ(find.ComboBox1->itemText(0), "newest");
  EXPECT_EQ(find.ComboBox1->itemText(1), "older");
  EXPECT_EQ(find.ComboBox1->currentText(), "");  // no entry is proposed
  TGetFindParsWindow folders(nullptr, fuFindFolderOrFile);
  ASSERT_EQ(folders.ComboBox1->count(), 1);
  EXPECT_EQ(folders.ComboBox1->itemText(0), "folder");
}

TEST_F(GetFindParsWindowTest, EveryCloseStoresTheCheckBoxes) {
  Store(1, 0, 0, {"kept"});
  // The last action closes nothing, so storing the boxes cannot depend on a button or on reject().
  const std::vector<std::function<void(TGetFindParsWindow&)>> cancels = {
      [](TGetFindParsWindow& w) { w.Button2->click(); },
      [](TGetFindParsWindow& w) { w.reject(); },  // Esc or the window's close button
      [](TGetFindParsWindow&) {},                  // a runner that answers without closing
  };
  for (const auto& cancel : cancels) {
    // Starting from 1, 0, 0 the first round stores 0, 1, 1, the second turns that back and the
    // third repeats the first. A round thus also proves that the dialog loaded what the one before
    // it had stored.
    Answer([&cancel](TGetFindParsWindow& w) {
      w.CheckBox1->setChecked(!w.CheckBox1->isChecked());
      w.CheckBox2->setChecked(!w.CheckBox2->isChecked());
      w.CheckBox3->setChecked(!w.CheckBox3->isChecked());
      w.ComboBox1->setEditText("typed, not confirmed");
      cancel(w);
    });
    std::string text = "old";
    int flags = 0x30;
    EXPECT_FALSE(GetFindParameters(nullptr, text, flags, fuFind));
    EXPECT_EQ(text, "old");
    EXPECT_EQ(flags, 0x30);
    // Seen.Case is the state before the flip. In the first round it is true, so 0 is expected for
    // case and 1 for the others, which are opposite to it in each round.
    const int checked = Seen.Case ? 0 : 1;  // each close turns the boxes over
    EXPECT_EQ(Stored("FindCaseSensitive"), checked);
    EXPECT_EQ(Stored("FindWholeWords"), 1 - checked);
    EXPECT_EQ(Stored("FindFromCurr"), 1 - checked);
    EXPECT_EQ(StoredHistory(), std::vector<std::string>{"kept"});
  }
}

// Leaving out the low four bits, 0x10, 0x20 and 0x30 select items 0, 1 and 2, so 0x37 gives 2.
// Other values fall back to item 0: 0xF0 contains both bits of 0x30 and still gives 0, which
// masking with 0x30 alone would get wrong.
TEST_F(GetFindParsWindowTest, ModeRadioComesFromTheFlags) {
  const std::pair<int, int> cases[] = {
      {0x00, 0}, {0x10, 0}, {0x20, 1}, {0x30, 2}, {0x37, 2}, {0x40, 0}, {0xF0, 0}};
  for (const auto& [flags, item] : cases) {
    Answer([](TGetFindParsWindow& w) { w.Button2->click(); });
    std::string text;
    int given = flags;
    GetFindParameters(nullptr, text, given, fuFindInFiles);
    EXPECT_EQ(Seen.Item, item) << std::hex << flags;
  }
}

// Bit 0x01 is set when case sensitivity is off, 0x02 for whole words and 0x04 for the cursor; find
// in files adds 0x10 times the item plus one. Case off, whole words on and item 1 give 0x01 + 0x02
// + 0x20 = 0x23.
TEST_F(GetFindParsWindowTest, ConfirmRebuildsTheFlags) {
  struct TCase {
    int Use;
    bool Case, Whole, FromCursor;
    int Item;
    int Flags;
  } cases[] = {
      {fuFind, true, false, false, -1, 0x00},
      {fuFind, false, true, true, -1, 0x07},
      {fuFindInFiles, true, false, false, 0, 0x10},
      {fuFindInFiles, false, true, false, 1, 0x23},
      {fuFindInFiles, true, true, false, 2, 0x32},
      {fuFindFolderOrFile, true, false, false, -1, 0x00},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Flags);
    Answer([&c](TGetFindParsWindow& w) {
      w.CheckBox1->setChecked(c.Case);
      w.CheckBox2->setChecked(c.Whole);
      w.CheckBox3->setChecked(c.FromCursor);
      // -1 leaves the radio buttons alone, for the uses that do not show them.
      if (c.Item >= 0) w.RadioGroup1Items[c.Item]->click();
      w.ComboBox1->setEditText("name");
      w.Button1->click();
    });
    std::string text;
    int flags = 0x3F;  // the old bits, mode 3 among them, never survive
    ASSERT_TRUE(GetFindParameters(nullptr, text, flags, c.Use));
    EXPECT_EQ(flags, c.Flags);
    EXPECT_EQ(text, "name");
  }
}

TEST_F(GetFindParsWindowTest, EmptyTextKeepsTheDialogOpen) {
  bool stayedOpen = false;
  Answer([&stayedOpen](TGetFindParsWindow& w) {
    w.ComboBox1->setEditText(" \t ");
    w.Button1->click();
    // Must be read between the two clicks: the first is refused and clears the blank text, while
    // the second accepts the dialog and changes the result.
    stayedOpen = w.result() == QDialog::Rejected && w.ComboBox1->currentText().isEmpty();
    w.ComboBox1->setEditText("  found  ");
    w.Button1->click();
  });
  std::string text;
  int flags = 0;
  ASSERT_TRUE(GetFindParameters(nullptr, text, flags, fuFind));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(text, "found");
  EXPECT_EQ(StoredHistory(), std::vector<std::string>{"found"});
}

// The text is cut at its first line break and trimmed. "\nsecond" has an empty first line, so
// nothing is proposed; the second line does not step in.
TEST_F(GetFindParsWindowTest, TheGivenTextIsProposedByItsFirstLine) {
  const std::pair<std::string, QString> cases[] = {
      {"Button1Click", "Button1Click"},
      {"first\r\nsecond", "first"},
      {"   ", ""},
      {"\nsecond", ""},
  };
  for (const auto& [given, shown] : cases) {
    Answer([](TGetFindParsWindow& w) { w.Button2->click(); });
    std::string text = given;
    int flags = 0;
    GetFindParameters(nullptr, text, flags, fuFind);
    EXPECT_EQ(Seen.Text, shown) << given;
  }
}

TEST_F(GetFindParsWindowTest, HistoryKeepsTheNewestTwentyOnce) {
  // Texts 0 to 24 are confirmed in turn; with room for twenty, text24 is on top, text5 is last and
  // text0 to text4 have dropped out.
  for (int i = 0; i < 25; ++i) {
    Answer(Type(QString("text%1").arg(i)));
    std::string text;
    int flags = 0;
    ASSERT_TRUE(GetFindParameters(nullptr, text, flags, fuFindInFiles));
  }
  std::vector<std::string> history = StoredHistory();
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), "text24");
  EXPECT_EQ(history.back(), "text5");

  // This search uses fuFind while the loop used fuFindInFiles, so it also shows that both share
  // one history. Since TEXT10 replaces text10, the count stays at twenty and text5 is not pushed
  // out.
  Answer(Type("TEXT10"));  // found again ignoring case: moves to the top in its new spelling
  std::string text;
  int flags = 0;
  ASSERT_TRUE(GetFindParameters(nullptr, text, flags, fuFind));
  history = StoredHistory();
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history[0], "TEXT10");
  EXPECT_EQ(history[1], "text24");
  EXPECT_EQ(std::count(history.begin(), history.end(), "text10"), 0);
  EXPECT_EQ(history.back(), "text5");
}

// The first entries are the newest, so the cut takes the end: entry0 to entry19 stay and entry20
// to entry29 go.
TEST_F(GetFindParsWindowTest, LongerStoredHistoryIsCutToTwenty) {
  std::vector<std::string> stored;
  for (int i = 0; i < 30; ++i) stored.push_back("entry" + std::to_string(i));
  Store(1, 0, 0, stored);
  TGetFindParsWindow window(nullptr, fuFind);
  ASSERT_EQ(window.ComboBox1->count(), 20);
  EXPECT_EQ(window.ComboBox1->itemText(19), "entry19");
}

TEST_F(GetFindParsWindowTest, FindFolderOrFileHasItsOwnHistory) {
  Store(1, 0, 0, {"text"});
  Answer(Type("Unit1"));
  std::string text;
  int flags = 0;
  ASSERT_TRUE(GetFindParameters(nullptr, text, flags, fuFindFolderOrFile));
  EXPECT_EQ(StoredHistory("FindFodersHistory"), std::vector<std::string>{"Unit1"});
  EXPECT_EQ(StoredHistory(), std::vector<std::string>{"text"});
}

TEST_F(GetFindParsWindowTest, TextComesBackAsBytes) {
  // A Windows-1252 entry (from an older store) and the given text keep their bytes when
  // confirmed unchanged; a typed text comes back as UTF-8.
  Store(1, 0, 0, {"caf\xE9"});
  struct TCase {
    std::string Given;
    std::function<void(TGetFindParsWindow&)> Act;
    std::string Result;
  } cases[] = {
      {"", [](TGetFindParsWindow& w) { w.ComboBox1->setCurrentIndex(0); w.Button1->click(); },
       "caf\xE9"},
      {"na\xEFve", Confirm, "na\xEFve"},
      {" na\xEFve ", Confirm, "na\xEFve"},
      {"", Type(QString::fromUtf8("r\xC3\xA9sum\xC3\xA9")), "r\xC3\xA9sum\xC3\xA9"},
  };
  for (const TCase& c : cases) {
    Answer(c.Act);
    std::string text = c.Given;
    int flags = 0;
    ASSERT_TRUE(GetFindParameters(nullptr, text, flags, fuFind));
    EXPECT_EQ(text, c.Result);
  }
}

// Bytes are decoded with the code page passed as the last argument, and the answer is encoded with
// it again. The typed word is the given one plus a letter, so its result is the same six bytes
// followed by \xEE.
TEST_F(GetFindParsWindowTest, TextOfALegacyCodePageShowsDecodedAndComesBackInIt) {
  const std::string given = "\xED\xE0\xE9\xE4\xE5\xED";  // "найден" in Windows-1251
  struct TCase {
    std::function<void(TGetFindParsWindow&)> Act;
    std::string Result;
  } cases[] = {
      {Confirm, given},
      {Type(QString::fromUtf8("найдено")), "\xED\xE0\xE9\xE4\xE5\xED\xEE"},
      {Type(QString::fromUtf8("ž")), "\xC5\xBE"},  // not in the code page: UTF-8
  };
  for (const TCase& c : cases) {
    QString shown;
    Answer([&](TGetFindParsWindow& w) {
      shown = w.ComboBox1->currentText();
      c.Act(w);
    });
    std::string text = given;
    int flags = 0;
    ASSERT_TRUE(GetFindParameters(nullptr, text, flags, fuFind, "windows-1251"));
    EXPECT_EQ(shown, QString::fromUtf8("найден"));
    EXPECT_EQ(text, c.Result);
  }
}

TEST_F(GetFindParsWindowTest, UnwritableStoreLosesTheSettingsQuietly) {
  // The configuration folder is a file: nothing can be stored, and nothing fails.
  const std::string blocker = Config.Folder().Write("not-a-folder");
  // A path below a plain file cannot be created, so any attempt to store settings there fails.
  setenv("TARNWICK_CONFIG_HOME", blocker.c_str(), 1);
  Answer(Type("text"));
  std::string text;
  int flags = 0;
  EXPECT_TRUE(GetFindParameters(nullptr, text, flags, fuFind));
  EXPECT_EQ(text, "text");
  // Points back to the fixture's own folder before Stored reads, so the nullopt shows that the
  // settings did not land there either.
  setenv("TARNWICK_CONFIG_HOME", Config.Path().c_str(), 1);
  EXPECT_EQ(Stored("FindCaseSensitive"), std::nullopt);
}

}  // namespace
