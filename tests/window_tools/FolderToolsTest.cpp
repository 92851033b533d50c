// "Folder Statistic...", "Find folder or file" with its "Find next", and the read-only
// commands, in the window.
#include <QLabel>
#include <map>
#include <QTest>
#include <sys/stat.h>

#include "FindTestUtil.h"
#include "InforamtionForm.h"
#include "ReadOnlyAttr.h"
#include "TabColumnsLabel.h"

namespace {

class FolderToolsTest : public FindTest {
protected:
  // The statistic window as the dialog runner saw it.
  struct TStatisticSeen {
    QString Title;
    QString Text;
    int LabelWidth = 0;
    bool ClosedByEscape = false;
  };
  // Replaces the dialog's modal run with a function that shows the window, copies what it displays
  // and presses Escape. The result stays empty when the command opens no dialog or one of another
  // type, which the caller's ASSERT_TRUE catches.
  std::optional<TStatisticSeen> RunStatistic() {
    std::optional<TStatisticSeen> seen;
    SetDialogRunner([&seen](QDialog& dialog) {
      auto* form = dynamic_cast<TInforamtionForm*>(&dialog);
      if (!form) return int(QDialog::Rejected);
      // The window is shown before Label1 is measured, so that the layout has given the label its
      // width.
      dialog.show();
      seen = TStatisticSeen{form->windowTitle(), form->Label1->text(), form->Label1->width()};
      QTest::keyClick(&dialog, Qt::Key_Escape);
      // A QDialog's result is Rejected from the start, so the visibility test is what shows that
      // Escape closed it.
      seen->ClosedByEscape = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
      return dialog.result();
    });
    Execute(TCommandId::StatAction);
    return seen;
  }

  std::string Selected() const { return Relative(SelectedPath()); }
};

// The mask drops the file type bits, so 0100644 becomes 0644. A failed stat gives 0, a mode that
// no case below expects.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(FolderToolsTest, StatisticOfTheSelectedFoldersWholeModel) {
  // Under "p" there are one project, two C++ sources, one form and one header, which makes the
  // five supported files; "sub" is the one folder. notes.txt is not counted, and other/x.pas lies
  // outside the selected folder.
  for (const char* file : {"p/Project1.bpr", "p/Unit1.cpp", "p/Unit1.dfm", "p/sub/Unit2.cpp",
                           "p/sub/Unit2.h", "p/notes.txt", "other/x.pas"})
    Tree.Write(file, "x");
  Open();
  EXPECT_FALSE(Enabled(TCommandId::StatAction)) << "nothing selected";
  Execute(TCommandId::IncludeHeaderAction);  // hidden kinds count all the same
  // Selecting a file gives the statistic of its folder, so both rounds expect the same text.
  for (const char* selected : {"p", "p/Unit1.cpp"}) {
    SCOPED_TRACE(selected);
    Select(selected);
    const std::optional<TStatisticSeen> seen = RunStatistic();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Title, "Statistic");
    EXPECT_EQ(seen->Text.toStdString(),
              "\n\tFolder \"" + Path("p") +
                  "\" statistic:\n \n\t\tTotal Folders -\t\t1\n\t\tTotal supported files -\t5\n"
                  "\t\tProjects groups -\t\t0\n\t\tProjects -\t\t1\n\t\tPackages projects -\t0\n"
                  "\t\tC/C++ source files -\t2\n\t\tC++ forms -\t\t1\n\t\tHeader files -\t\t1\n"
                  "\t\tDelphi source files -\t0\n\t\tDelphi forms -\t\t0\n");
    EXPECT_GE(seen->LabelWidth, 367);
    EXPECT_TRUE(seen->ClosedByEscape);
  }
}

TEST(TabColumnsLabel, PartsBetweenTabsStandInColumns) {
  TTabColumnsLabel label;
  // "Short -" is followed by two tabs and "A longer name -" by one, yet their numbers must line
  // up. A column therefore cannot be found by merely counting the tabs before a part.
  label.setText("\tHead line:\n \n\t\tShort -\t\t1\n\t\tA longer name -\t22\n");
  label.adjustSize();
  std::map<QString, QRect> cells;
  // The cells are keyed by their text, so every text in the label has to be different.
  for (QLabel* cell : label.findChildren<QLabel*>()) cells[cell->text()] = cell->geometry();
  // The map's [] operator would quietly add an empty rectangle for a missing cell, so the two
  // counts are first checked to exist.
  ASSERT_EQ(cells.count("1"), 1u);
  ASSERT_EQ(cells.count("22"), 1u);
  EXPECT_EQ(cells["1"].left(), cells["22"].left()) << "the counts line up";
  EXPECT_EQ(cells["Short -"].left(), cells["A longer name -"].left());
  EXPECT_LT(cells["Head line:"].left(), cells["Short -"].left()) << "one tab less, further left";
  EXPECT_GT(cells["1"].left(), cells["A longer name -"].right());
}

TEST_F(FolderToolsTest, FindFolderOrFileGoesDepthFirstThroughCollapsedFoldersToTheEnd) {
  // The names mix upper and lower case, because the search ignores case. "UNITS" matches as a
  // folder although its x.h does not, and unit5.txt holds the text but is not among the matches.
  for (const char* file : {"lib/unit3.pas", "src/Unit1.cpp", "src/deep/Unit2.h", "UNITS/x.h", "Unit4.bpr",
                           "unit5.txt"})
    Tree.Write(file, "x");
  Open();
  // The item is collapsed at this point, so its expansion further down is the work of the search.
  ASSERT_FALSE(Item()->isExpanded());
  AnswerFind({.Text = "UNIT", .Mode = 0});
  ASSERT_TRUE(Execute(TCommandId::FindFolderAction));
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Title, "Find folder or file");
  // The text is kept in lower case: "UNIT" was entered, "unit" is stored and later appears in the
  // miss message.
  EXPECT_EQ(Form->FolderFindText, "unit");
  // With this flag set, the "find next" command goes on in the tree.
  EXPECT_TRUE(Form->FindNextInTree);
  EXPECT_EQ(Selected(), "lib/unit3.pas");
  EXPECT_TRUE(Item("lib")->isExpanded() && Item()->isExpanded()) << "made visible";
  // Within a folder the sub-folders come before the files, so src/deep/Unit2.h is found ahead of
  // src/Unit1.cpp.
  for (const char* next : {"src/deep/Unit2.h", "src/Unit1.cpp", "UNITS", "Unit4.bpr"}) {
    ASSERT_TRUE(Execute(TCommandId::FindNextAction));
    EXPECT_EQ(Selected(), next);
  }
  EXPECT_TRUE(Boxes.empty());
  // No match follows Unit4.bpr. The search does not wrap round to lib/unit3.pas; it shows the
  // message, and the command still counts as executed.
  ASSERT_TRUE(Execute(TCommandId::FindNextAction));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.toStdString(), "Folder or file, contained \"unit\", not found!");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(Selected(), "Unit4.bpr") << "a miss keeps the selection";

  // A new search starts from the top; the proposed text is the last one.
  AnswerFind({.Text = "", .Mode = 0});
  ASSERT_TRUE(Execute(TCommandId::FindFolderAction));
  EXPECT_EQ(Seen.back().Text, "unit");
  // The selection stood on Unit4.bpr, the last match, so a search that went on from there would
  // have found nothing. The empty answer text left the proposed "unit" in force.
  EXPECT_EQ(Selected(), "lib/unit3.pas");
}

TEST_F(FolderToolsTest, FindFolderOrFileSeesOnlyShownItemsAndNeverTheRoot) {
  Tree.Write("src/Unit2.h", "x");
  Tree.Write("src/Unit1.cpp", "x");
  Open();
  Execute(TCommandId::IncludeHeaderAction);
  // The table below keeps a pointer into this string, so it must live as long as the cases do.
  const std::string rootName = ExtractFileName(Tree.Path());
  struct TCase {
    const char* Text;
    const char* Found;  // "": the miss message
  } cases[] = {
      {"unit2", ""},                                   // filtered out
      {"unit1", "src/Unit1.cpp"},
      {rootName.c_str(), ""},                          // only the root's text holds it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Boxes.clear();
    // A miss keeps the selection. Without this line the third case would still show src/Unit1.cpp,
    // found by the second, where nothing is expected.
    Form->TreeView1->setCurrentItem(nullptr);
    AnswerFind({.Text = c.Text, .Mode = 0});
    ASSERT_TRUE(Execute(TCommandId::FindFolderAction));
    // An empty Found starts with the terminating zero, so it counts as false and one message box
    // is expected.
    EXPECT_EQ(Boxes.size(), *c.Found ? 0u : 1u);
    EXPECT_EQ(Form->SelectedItem() ? Selected() : "", c.Found);
  }
  AnswerFind({.Text = "unit1", .Mode = 0, .Accept = false});
  // The stored text is emptied after the earlier searches, so anything found in it afterwards
  // would have come from the cancelled dialog.
  Form->FolderFindText.clear();
  ASSERT_TRUE(Execute(TCommandId::FindFolderAction));
  EXPECT_EQ(Form->FolderFindText, "") << "cancelled";
}

TEST_F(FolderToolsTest, ReadOnlyCommandsSetTheFileAndTheNode) {
  enum TChmod { Real, Ignored };
  // Marking takes the write permission from everyone, so 0664 becomes 0444. Unmarking gives it
  // back to the owner alone: 0444 becomes 0644, and 0550 becomes 0750. In the Ignored cases chmod
  // claims success and changes nothing, and the node must then show the file's real state and not
  // the one asked for.
  struct TCase {
    mode_t Before;
    TCommandId Command;
    TChmod Chmod;
    mode_t After;
    bool NodeReadOnly;
  } cases[] = {
      {0644, TCommandId::MarkReadOnlyAction, Real, 0444, true},
      {0664, TCommandId::MarkReadOnlyAction, Real, 0444, true},
      {0444, TCommandId::UnmarkReadOnlyAction, Real, 0644, false},
      {0550, TCommandId::UnmarkReadOnlyAction, Real, 0750, false},
      {0444, TCommandId::UnmarkReadOnlyAction, Ignored, 0444, true},  // the node stays marked
      {0644, TCommandId::MarkReadOnlyAction, Ignored, 0644, false},
  };
  // Every case has a file of its own, so no case starts from a mode left by another.
  for (std::size_t i = 0; i < std::size(cases); ++i) Tree.Write("f" + std::to_string(i) + ".cpp", "x");
  Tree.Write("dir/x.h");
  // chmod sets the exact mode, which creating the file could not promise because of the umask. It
  // is done before the window opens.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    ASSERT_EQ(chmod(Path("f" + std::to_string(i) + ".cpp").c_str(), cases[i].Before), 0);
  Open();
  Select("dir");
  EXPECT_FALSE(Enabled(TCommandId::MarkReadOnlyAction) || Enabled(TCommandId::UnmarkReadOnlyAction))
      << "never on a folder";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    const std::string name = "f" + std::to_string(i) + ".cpp";
    SCOPED_TRACE(name);
    Select(name);
    // The owner's write bit alone decides: 0550 lacks 0200 and so counts as read-only.
    const bool wasReadOnly = (c.Before & S_IWUSR) == 0;
    EXPECT_EQ(Enabled(TCommandId::MarkReadOnlyAction), !wasReadOnly);
    EXPECT_EQ(Enabled(TCommandId::UnmarkReadOnlyAction), wasReadOnly);
    if (c.Chmod == Ignored) SetChmodForTesting([](const char*, mode_t) { return 0; });
    EXPECT_TRUE(Execute(c.Command));
    // The real chmod is put back before the next case. EXPECT_TRUE does not leave the test when it
    // fails, so this line is still reached.
    SetChmodForTesting(nullptr);
    EXPECT_EQ(ModeOf(Path(name)), c.After);
    EXPECT_EQ(TBCBTarnwickForm::NodeOf(Item(name))->ReadOnly, c.NodeReadOnly);
    EXPECT_EQ(Enabled(TCommandId::UnmarkReadOnlyAction), c.NodeReadOnly) << "the rules follow the node";
  }
}
