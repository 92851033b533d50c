// Find in files from the main window: the branch each mode searches, the rows of the results
// list, the not-found message, the dialog's settings from one search to the next, the tree
// commands while the worker runs, and hits that arrive at the very end of a search.
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>

#include "FindTestUtil.h"
#include "ShowProgress.h"
#include "SimpleProgressForm.h"

namespace {

// Sorted, because HitFiles() sorts before it returns; the folder walk's own order therefore
// doesn't matter to the comparison.
const std::vector<std::string> AllFour = {"other/o.h", "r.cpp", "top/sub/s.cpp", "top/t.cpp"};

class FindInFilesTest : public FindTest {
protected:
  // Qt keeps the current item apart from the selection, so both have to go before the tree counts
  // as having nothing selected.
  void ClearTreeSelection() {
    Form->TreeView1->setCurrentItem(nullptr);
    Form->TreeView1->clearSelection();
    QCoreApplication::processEvents();
  }
};

}  // namespace

// The cases share one window and depend on their order: each expects its dialog to open with the
// mode the case before it confirmed.
TEST_F(FindInFilesTest, ModeAndSelectionChooseTheBranch) {
  for (const char* file : {"r.cpp", "top/t.cpp", "top/sub/s.cpp", "other/o.h"}) Tree.Write(file, "int needle;\n");
  Tree.Write("top/notes.txt", "needle\n");  // no known kind: never in the tree, never searched
  Open();
  struct TCase {
    const char* Selected;  // nullptr: nothing selected; "": the root
    int Mode;
    std::vector<std::string> Files;
  } cases[] = {
      {nullptr, 1, AllFour},
      {"top/t.cpp", 1, AllFour},
      {"top/t.cpp", 2, {"top/t.cpp"}},
      {"top/t.cpp", 3, {"top/sub/s.cpp", "top/t.cpp"}},
      {"top", 2, {"top/t.cpp"}},
      {"top/sub", 3, {"top/sub/s.cpp"}},
      {"", 2, {"r.cpp"}},
      {nullptr, 2, {"r.cpp"}},  // the root's own files only
      {nullptr, 3, AllFour},
  };
  // Modes count from 1 and the radio buttons from 0, so mode 3 is expected as ItemIndex 2.
  int lastMode = 3;  // the window starts with mode 3
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Selected ? c.Selected : "(nothing)") + " mode " + std::to_string(c.Mode));
    if (c.Selected)
      Select(c.Selected);
    else
      ClearTreeSelection();
    // The dialog runner appends to Seen, so without this the size check below would count the
    // dialogs of earlier cases too.
    Seen.clear();
    ASSERT_TRUE(FindInFiles({.Text = "needle", .Mode = c.Mode}));
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Title, "Find in files...");
    EXPECT_EQ(Seen[0].ItemIndex, lastMode - 1) << "the dialog opens with the last mode";
    EXPECT_EQ(HitFiles(), c.Files);
    // The mode sits above the four lowest bits of the flags; the shift drops options such as
    // ignore case and leaves just the mode.
    EXPECT_EQ(Form->FindFlags >> 4, c.Mode);
    lastMode = c.Mode;
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FindInFilesTest, RowsShowTheShortenedFileTheLineFromOneAndTheTrimmedText) {
  const std::string longRel = "a_rather_long_folder_name/another_long_folder_name/UnitWithLongName.cpp";
  Tree.Write(longRel, "needle first\nnothing\n \t  needle and needle again  \t\r\n");
  Tree.Write("n.h", "x\r\n\r\nneedle\r\n");
  Open();
  // Checked before the search so that the visible list further down is known to come from the
  // search.
  ASSERT_TRUE(Form->ListView1->isHidden());
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  EXPECT_TRUE(Boxes.empty()) << "no message when there are hits";
  ASSERT_EQ(RowCount(), 3) << "one row per line with hits";

  struct TCase {
    std::string Rel;
    int Line;  // 0-based
    const char* LineColumn;
    const char* Text;
  } cases[] = {
      {longRel, 0, "1", "needle first"},
      {longRel, 2, "3", "needle and needle again"},
      {"n.h", 2, "3", "needle"},
  };
  const QFontMetrics metrics = Form->ListView1->fontMetrics();
  // The width the column has after the search is the limit for the file text, measured with the
  // list's own font.
  const int fileWidth = Form->ListView1->header()->sectionSize(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rel + ":" + std::to_string(c.Line));
    const int index = RowOf(c.Rel, c.Line);
    ASSERT_GE(index, 0);
    const QString file = Form->FoundCellText(index, 0);
    const QString full = QString::fromStdString(Path(c.Rel));
    const QString name = QString::fromStdString(std::filesystem::path(c.Rel).filename().string());
    EXPECT_TRUE(file.endsWith(name)) << file.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(file), fileWidth) << file.toStdString();
    // Whether the full path fits depends on the font and on where the test folder lies, so
    // shortening is required just when the path is too wide. The file name at the end has to
    // survive in either case.
    if (metrics.horizontalAdvance(full) > fileWidth) {
      EXPECT_NE(file, full) << "a path wider than the column is shortened";
    }
    EXPECT_EQ(Form->FoundCellText(index, 1).toStdString(), c.LineColumn);
    EXPECT_EQ(Form->FoundCellText(index, 2).toStdString(), c.Text);
  }

  QCoreApplication::processEvents();  // the splitter lays its handles out
  EXPECT_TRUE(Form->ListView1->isVisible()) << "shown with its first row";
  // A QSplitter's handle 0 is always hidden; handle 1 is the one between its first two widgets.
  EXPECT_TRUE(Form->Splitter2->handle(1)->isVisible()) << "the splitter shows above the list";
  EXPECT_EQ(CurrentRow(), 0) << "the first row is selected after the search";
  EXPECT_EQ(Viewer().ShownFileName, Hit(0).FoundPath) << "and its hit is shown";
}

TEST_F(FindInFilesTest, NothingFoundGivesTheMessageAndLeavesTheListEmpty) {
  Tree.Write("a.cpp", "int needle;\n");
  Open();
  // This search has to succeed first: it puts one row in the list, so the zero rows after the
  // second search prove that old hits were removed.
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 1);
  ASSERT_TRUE(Boxes.empty());

  ASSERT_TRUE(FindInFiles({.Text = "absent"}));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.toStdString(), "Search value \"absent\" not found!");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(Boxes[0].Buttons, mbOK);
  EXPECT_EQ(RowCount(), 0) << "a new search empties the list";
  // A search without hits must end like any other: not running, with the command free for the next
  // search. Clearing stays disabled because there are no rows.
  EXPECT_FALSE(Form->FindRunning);
  EXPECT_TRUE(Enabled(TCommandId::FindInFilesAction));
  EXPECT_FALSE(Enabled(TCommandId::ClearFoundAction));
}

TEST_F(FindInFilesTest, PatternEndsAtItsFirstLineEnd) {
  Tree.Write("a.cpp", "int alpha;\nbeta only\n");
  Open();
  EXPECT_TRUE(Form->FindInFiles("alpha\r\nbeta", FromRootFlags));
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Hit(0).FoundLine, 0);
  EXPECT_TRUE(Boxes.empty());

  // A selection over two lines proposes its first line.
  Select("a.cpp");
  Viewer().Viewer->setSelection(0, 4, 1, 4);
  // The empty answer types nothing, so the search runs with the text the dialog proposed.
  ASSERT_TRUE(FindInFiles({}));
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Text.toStdString(), "alpha;");
  EXPECT_EQ(Form->SearchText, "alpha;");
  EXPECT_EQ(RowCount(), 1);
}

TEST_F(FindInFilesTest, SelectionInAWindows1252FileFindsThatFile) {
  // The literal is split before the "e" because that letter is a hex digit and would otherwise be
  // read as part of the escape.
  Tree.Write("Legacy.c", "/* Gr\xf6\xdf" "e */\nint x;\n");  // Windows-1252: no valid UTF-8
  Tree.Write("Modern.c", "/* Gr\xc3\xb6\xc3\x9f" "e */\n");    // UTF-8
  Open();
  Select("Legacy.c");
  Viewer().SelectInLine(0, 3, 5);
  ASSERT_EQ(Viewer().SelText(), "Gr\xc3\xb6\xc3\x9f" "e");  // shown as the viewer holds it
  ASSERT_TRUE(FindInFiles({}));
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Text, QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e"));
  // Modern.c holds the same word in UTF-8 bytes, which differ from the bytes searched for, so it
  // gives no hit.
  EXPECT_EQ(HitFiles(), std::vector<std::string>{"Legacy.c"}) << "the bytes of the selected file";
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FindInFilesTest, EveryHitArrivesBeforeTheHitsAreCounted) {
  constexpr int FileCount = 300;
  for (int i = 0; i < FileCount; ++i) Tree.Write("f" + std::to_string(i) + ".cpp", "x\nneedle\n");
  Tree.Write("last/only.h", "the needle\n");
  Open();
  // Whether the last hits arrive before the search ends is a matter of timing between threads, so
  // one good round would prove little.
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    Boxes.clear();
    EXPECT_TRUE(Form->FindInFiles("needle", FromRootFlags));
    // The extra row is last/only.h, whose "the needle" contains the shorter pattern as well.
    EXPECT_EQ(RowCount(), FileCount + 1);
    EXPECT_TRUE(Boxes.empty());
    // A single hit, the search's only message.
    Boxes.clear();
    EXPECT_TRUE(Form->FindInFiles("the needle", FromRootFlags));
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(Boxes.empty()) << "the last hit is never reported as not found";
  }
}

TEST_F(FindInFilesTest, TreeCommandsStayDisabledWhileTheSearchRuns) {
  Tree.Write("top/sub/x.cpp", "needle\n");
  Tree.Write("top/y.h", "needle\n");
  Tree.Write("other/z.h");
  WriteCompleteSettings({Path("top"), Path("other")});
  Create();
  Show();
  Form->ComboBox2->setEditText("*.h");  // the mask command needs a text
  Select("sub");                        // "Add as new root" needs a folder
  const TCommandId treeCommands[] = {
      TCommandId::SelDirAction,        TCommandId::RefresAction,        TCommandId::IncludePGAction,      TCommandId::IncludeProjectsAction,
      TCommandId::IncludeBPKAction,    TCommandId::IncludeCppAction,    TCommandId::IncludeHeaderAction,  TCommandId::IncludeDelphiAction,
      TCommandId::FileNameFilterAction, TCommandId::AddNewRootAction,   TCommandId::GoUpperDirAction,     TCommandId::FindInFilesAction};
  // Checks every listed command against one state; the text in when tells which of the three calls
  // failed.
  auto expectTreeCommands = [&](bool enabled, const char* when) {
    for (TCommandId name : treeCommands) EXPECT_EQ(Enabled(name), enabled) << name << " " << when;
  };
  expectTreeCommands(true, "before the search");

  QString progressText;
  // Has to be set up before the search starts, since it merely starts a timer that fires from the
  // window's message handling. The condition is always true, so the action runs as soon as a
  // worker is seen running.
  WhileSearching([] { return true; }, [&] {
    expectTreeCommands(false, "while searching");
    // If there is no progress window the text stays empty, and the comparison after the search
    // fails instead of a null pointer being used here.
    if (TSimpleProgressForm* progress = ProgressForm()) progressText = progress->CAnimText->text();
    Form->ComboBox1->setCurrentIndex(1);
    // Setting the index from code doesn't make Qt emit activated, which stands for a user's pick,
    // so the test emits it itself.
    emit Form->ComboBox1->activated(1);  // a pick of the other start folder
  });
  ASSERT_TRUE(FindInFiles({.Text = "needle", .Mode = 1}));
  // If the search ended before the timer fired, none of the checks inside the action would have
  // run; this makes that a failure.
  ASSERT_TRUE(RanDuringSearch);
  EXPECT_EQ(progressText.trimmed().toStdString(), "Searching \"needle\" in the \"" + Path("top") + "\" ...");
  EXPECT_EQ(Form->StartFolder, Path("top")) << "a pick while searching does nothing";
  // The two files under "top" have hits; "other" lies outside the start folder.
  EXPECT_EQ(RowCount(), 2);
  EXPECT_FALSE(Form->FindRunning);
  Select("sub");  // the first hit's file became the selected item
  expectTreeCommands(true, "after the search");
}

TEST_F(FindInFilesTest, DialogSettingsLastFromOneFindToTheNext) {
  Tree.Write("a.cpp", "int Needle;\n");
  Open();
  // Nothing stored yet: letter case matters; the window's first mode is 3.
  ASSERT_TRUE(FindInFiles({.Text = "needle", .CaseSensitive = false, .WholeWords = true, .Mode = 2}));
  EXPECT_EQ(Form->FindFlags, (fmCurrentFolder << ffModeShift) | ffIgnoreCase | ffWholeWords);
  EXPECT_EQ(RowCount(), 1) << "ignore case finds Needle";
  // Cancelling keeps the check boxes but not the mode or the text: the next dialog still opens
  // with mode 2, and "other" never enters the history.
  ASSERT_TRUE(FindInFiles({.Text = "other", .CaseSensitive = false, .Accept = false}));
  ASSERT_TRUE(FindInFiles({.Text = "Needle", .Mode = 0}));  // as the dialog opens: mode 2
  EXPECT_EQ(Form->FindFlags >> 4, 2);
  EXPECT_EQ(RowCount(), 1);
  Select("a.cpp");
  AnswerFind({.Text = "int", .Mode = 0});
  // A plain Find carries no mode, which is why the next find-in-files dialog opens on the first
  // radio button and not on mode 2.
  ASSERT_TRUE(Execute(TCommandId::FindAction));
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  EXPECT_EQ(Boxes.size(), 1u) << "letter case matters again: not found";

  ASSERT_EQ(Seen.size(), 5u);
  // One row per dialog, in the order they opened. Each holds what the dialog showed before the
  // test filled it in, so a row reflects the answers given to earlier dialogs.
  const struct TExpected {
    bool CaseSensitive, WholeWords;
    int ItemIndex;
    const char* Text;
  } expected[] = {
      {true, false, 2, ""},
      // The shown hit's selection, as the file spells it, is proposed from now on.
      {false, true, 1, "Needle"},
      {false, false, 1, "Needle"},  // the cancelled dialog stored its check boxes
      {true, false, -1, "Needle"},  // Find has no radio group: nothing checked
      {true, false, 0, "int"},      // after a plain Find: from the root folder
  };
  for (std::size_t i = 0; i < Seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Seen[i].CaseSensitive, expected[i].CaseSensitive);
    EXPECT_EQ(Seen[i].WholeWords, expected[i].WholeWords);
    if (expected[i].ItemIndex >= 0) {
      EXPECT_EQ(Seen[i].ItemIndex, expected[i].ItemIndex);
    }
    EXPECT_EQ(Seen[i].Text.toStdString(), expected[i].Text);
  }
  // "needle" was confirmed first and "Needle" later; the later spelling replaced the earlier one.
  // The fifth dialog's own text isn't in the list yet.
  EXPECT_EQ(Seen[4].History, QStringList({"int", "Needle"}))
      << "confirmed texts, newest first, one entry whatever its letter case";

  // A stored key without "FindCaseSensitive" still means letter case matters.
  ClearStore();
  WriteSettings([](TRegistry& registry) { registry.WriteInteger("FindWholeWords", 1); },
                "Software\\KLD\\GetSearchParamtersWindow");
  Seen.clear();
  // The answer itself leaves whole words off, but Seen is recorded before the controls are filled,
  // so it shows what was read from the store.
  ASSERT_TRUE(FindInFiles({.Text = "Needle"}));
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_TRUE(Seen[0].CaseSensitive);
  EXPECT_TRUE(Seen[0].WholeWords);
}
