// The results list: a selected row shows its hit in the viewer (also in a file the tree no
// longer shows, or one that has shrunk), "Next found" / "Previous found" and their ends,
// clearing, a new start folder, and a row picked while the search still runs.
#include <optional>
#include <QSplitter>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>

#include <fstream>

#include "FindTestUtil.h"
#include "ShowProgress.h"
#include "SimpleProgressForm.h"

namespace {

class FoundListTest : public FindTest {
protected:
  // Selects a row as a click does; a click on the selected row selects nothing new, so the
  // selection goes first.
  void SelectRow(int index) {
    ASSERT_LT(index, RowCount());
    Form->ListView1->setCurrentIndex(QModelIndex());
    Form->SelectFoundRow(index);
    QCoreApplication::processEvents();
  }
  // The viewer shows rel with line in view (a third down at most, unless it was in view at the
  // file's start), the caret on it and text selected from column.
  void ExpectHitShown(const std::string& rel, int line, int column, const std::string& text) {
    EXPECT_EQ(Viewer().ShownFileName, Path(rel));
    const int shown = static_cast<int>(
        Viewer().Viewer->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    const int top = Viewer().TopLine();
    EXPECT_LE(top, line);
    EXPECT_LT(line, top + shown);
    EXPECT_TRUE(top == 0 || line - top <= shown / 3) << "top " << top;
    EXPECT_EQ(Viewer().CaretLine(), line);
    EXPECT_EQ(Selection(), (TViewerSelection{line, column, column + static_cast<int>(text.size())}));
    EXPECT_EQ(Viewer().SelText(), text);
  }
};

// count lines "line <i>", with text in place of the given lines.
std::string LinesWith(int count, const std::vector<std::pair<int, std::string>>& replaced) {
  std::string content;
  for (int i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i);
    for (const auto& [at, text] : replaced)
      if (at == i) line = text;
    content += line + "\n";
  }
  return content;
}

}  // namespace

TEST_F(FoundListTest, SelectedRowShowsItsFileWithTheHitLineOnTopAndTheTextSelected) {
  Tree.Write("deep/u.cpp", LinesWith(200, {{0, "// FOOBAR first"}, {120, "    Value = FooBar(1);"}}));
  Tree.Write("v.h", "foobar();\n");
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "foobar", .CaseSensitive = false}));
  ASSERT_EQ(RowCount(), 3);
  ASSERT_EQ(CurrentRow(), 0);
  EXPECT_EQ(Viewer().ShownFileName, Hit(0).FoundPath) << "the first row's hit is shown";

  struct TCase {
    const char* Rel;
    int Line;
    int Column;
    const char* Text;  // as the file spells it
  } cases[] = {
      {"deep/u.cpp", 120, 12, "FooBar"},
      {"v.h", 0, 0, "foobar"},
      {"deep/u.cpp", 0, 3, "FOOBAR"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Rel) + ":" + std::to_string(c.Line));
    const int index = RowOf(c.Rel, c.Line);
    ASSERT_GE(index, 0);
    SelectRow(index);
    ExpectHitShown(c.Rel, c.Line, c.Column, c.Text);
    EXPECT_EQ(SelectedPath(), Path(c.Rel)) << "the tree selects the hit's file";
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FoundListTest, HitInAFileTheTreeNoLongerShowsIsShownInTheStyleOfItsExtension) {
  Tree.Write("a.cpp", "needle\n");
  Tree.Write("b.h", "int x;\n  needle\n" + NumberedLines(100));
  Tree.Write("Unit2.PAS", "{ needle }\n");
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 3);
  Select("a.cpp");
  EXPECT_TRUE(Execute(TCommandId::IncludeHeaderAction));
  EXPECT_TRUE(Execute(TCommandId::IncludeDelphiAction));
  ASSERT_EQ(Item("b.h"), nullptr);
  ASSERT_EQ(Item("Unit2.PAS"), nullptr);

  struct TCase {
    const char* Rel;
    int Line;
    int Column;
    bool Pascal;
  } cases[] = {{"b.h", 1, 2, false}, {"Unit2.PAS", 0, 2, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rel);
    const int index = RowOf(c.Rel, c.Line);
    ASSERT_GE(index, 0);
    SelectRow(index);
    ExpectHitShown(c.Rel, c.Line, c.Column, "needle");
    const QsciLexer* lexer = c.Pascal ? static_cast<QsciLexer*>(Viewer().PasHighlighter)
                                      : static_cast<QsciLexer*>(Viewer().CppHighlighter);
    EXPECT_EQ(Viewer().Viewer->lexer(), lexer);
    EXPECT_EQ(SelectedPath(), Path("a.cpp")) << "the tree keeps its selection";
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FoundListTest, NextAndPreviousFoundStepThroughTheRowsAndStopAtTheEnds) {
  Tree.Write("n.cpp", LinesWith(200, {{1, "needle"}, {30, "needle"}, {50, "needle"}}));
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 3);
  const int lines[] = {1, 30, 50};
  const struct TStep {
    std::optional<TCommandId> Command;
    int Row;
  } steps[] = {{std::nullopt, 0},
               {TCommandId::NextFoundAction, 1},
               {TCommandId::NextFoundAction, 2},
               {TCommandId::PreviousFoundAction, 1},
               {TCommandId::PreviousFoundAction, 0}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(std::string(step.Command ? CommandRow(*step.Command).Name : "after the search") + " to row " +
                 std::to_string(step.Row));
    if (step.Command) {
      EXPECT_TRUE(Execute(*step.Command));
    }
    ASSERT_EQ(CurrentRow(), step.Row);
    ExpectHitShown("n.cpp", lines[step.Row], 0, "needle");
    EXPECT_EQ(Enabled(TCommandId::PreviousFoundAction), step.Row > 0);
    EXPECT_EQ(Enabled(TCommandId::NextFoundAction), step.Row < 2);
  }
  EXPECT_FALSE(Execute(TCommandId::PreviousFoundAction));
  EXPECT_EQ(CurrentRow(), 0);
  SelectRow(2);
  EXPECT_FALSE(Execute(TCommandId::NextFoundAction));
  EXPECT_EQ(CurrentRow(), 2);

  ASSERT_TRUE(Enabled(TCommandId::ClearFoundAction));
  EXPECT_TRUE(Execute(TCommandId::ClearFoundAction));
  EXPECT_EQ(RowCount(), 0);
  EXPECT_TRUE(Form->ListView1->isHidden());
  QCoreApplication::processEvents();  // the splitter lays its handles out
  EXPECT_FALSE(Form->Splitter2->handle(1)->isVisible());
  for (TCommandId name : {TCommandId::ClearFoundAction, TCommandId::NextFoundAction, TCommandId::PreviousFoundAction})
    EXPECT_FALSE(Enabled(name)) << name;

  // The next search shows the list again.
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  EXPECT_TRUE(Form->ListView1->isVisible());
  EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(FoundListTest, ChangingTheStartFolderClearsTheList) {
  Tree.Write("top/a.cpp", "needle\n");
  Tree.Write("other/b.cpp", "needle\n");
  WriteCompleteSettings({Path("top"), Path("other")});
  Create();
  Show();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 1);
  Form->ComboBox1->setCurrentIndex(1);
  emit Form->ComboBox1->activated(1);
  ASSERT_EQ(Form->StartFolder, Path("other"));
  EXPECT_EQ(RowCount(), 0);
  EXPECT_TRUE(Form->ListView1->isHidden());
}

TEST_F(FoundListTest, HitBeyondTheEndOfAShrunkFileGoesToItsLastLine) {
  Tree.Write("n.cpp", LinesWith(50, {{40, "needle"}}));
  Tree.Write("other.cpp", "x\n");
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 1);
  Tree.Write("n.cpp", NumberedLines(10));
  Select("other.cpp");
  SelectRow(0);  // selects n.cpp in the tree again, which loads it anew
  ASSERT_EQ(Viewer().ShownFileName, Path("n.cpp"));
  ASSERT_EQ(Viewer().LineCount(), 11);  // ten lines and the empty one after the last line end
  EXPECT_EQ(Viewer().CaretLine(), 10);
  EXPECT_FALSE(Viewer().SelAvail()) << "the last line does not hold the text";
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FoundListTest, RowOfAFileThatWentPlacesNoHit) {
  Tree.Write("a.cpp", LinesWith(100, {{5, "needle"}}));
  Tree.Write("b.cpp", "needle\n");
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 2);
  SelectRow(RowOf("a.cpp", 5));
  ExpectHitShown("a.cpp", 5, 0, "needle");
  std::filesystem::remove(Path("b.cpp"));
  SelectRow(RowOf("b.cpp", 0));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.toStdString(), "File \"" + Path("b.cpp") + "\" not found!");
  // The hit is not placed in the file still shown: its caret and selection stay.
  EXPECT_EQ(Viewer().ShownFileName, Path("a.cpp"));
  EXPECT_EQ(Viewer().CaretLine(), 5);
  EXPECT_EQ(Selection(), (TViewerSelection{5, 0, 6}));
}

TEST_F(FoundListTest, RowShowsItsOwnFileBesideOneNamedAlikeButForLetterCase) {
  Tree.Write("Unit.cpp", LinesWith(100, {{3, "needle"}}));
  Tree.Write("unit.cpp", LinesWith(100, {{7, "needle"}}));
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 2);
  for (const auto& [rel, line] : {std::pair<const char*, int>{"Unit.cpp", 3}, {"unit.cpp", 7}}) {
    SCOPED_TRACE(rel);
    const int index = RowOf(rel, line);
    ASSERT_GE(index, 0);
    SelectRow(index);
    ExpectHitShown(rel, line, 0, "needle");
  }
}

TEST_F(FoundListTest, RowPickedDuringTheSearchStaysSelected) {
  // Three hits, then a long run of zero bytes the worker is still scanning when the rows
  // arrive. The file is sparse: it takes no room on disk.
  const std::string big = Tree.Write("big.cpp", "needle 0\nneedle 1\nneedle 2\n" + NumberedLines(200));
  std::filesystem::resize_file(big, std::uintmax_t(256) << 20);
  Open();
  // The viewer reads only the head of the file, up to the zero bytes: it has no room for all.
  Viewer().ReadFile = [](const std::string& path) {
    TFileReadResult result;
    std::ifstream file(path, std::ios::binary);
    result.Bytes.resize(4096);
    file.read(result.Bytes.data(), 4096);
    result.Bytes.resize(static_cast<std::size_t>(file.gcount()));
    result.Bytes = result.Bytes.substr(0, result.Bytes.find('\0'));
    result.Ok = true;
    return result;
  };
  bool hiddenAtOnce = false;
  bool closedByUser = false;
  std::string selectedInTree;
  WhileSearching([this] { return RowCount() >= 3; }, [&] {
    SelectRow(2);
    hiddenAtOnce = ProgressForm() && !ProgressForm()->isVisible();
    closedByUser = ProgressClosedByUser();
    selectedInTree = SelectedPath();
  });
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_TRUE(RanDuringSearch) << "the search ended before its rows arrived";
  EXPECT_TRUE(hiddenAtOnce) << "selecting a row hides the progress window at once";
  EXPECT_TRUE(closedByUser);
  EXPECT_EQ(selectedInTree, Path("big.cpp")) << "the tree selects the hit's file during the search";
  EXPECT_EQ(RowCount(), 3);
  EXPECT_EQ(CurrentRow(), 2) << "the row picked during the search stays selected";
  ExpectHitShown("big.cpp", 2, 0, "needle");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FoundListTest, AHitLineShowsInItsFilesOwnCodePage) {
  // Cyrillic in Windows-1251: "привет" in a file long enough for the detection to be sure.
  const std::string hello = "\xEF\xF0\xE8\xE2\xE5\xF2";
  std::string cyrillic;
  for (int i = 0; i < 40; ++i)
    cyrillic += "// " + hello + " \xEC\xE8\xF0 \xE4\xEE\xE1\xF0\xEE\xE5 \xF3\xF2\xF0\xEE \xE8 \xE2\xF1\xE5\xE3\xEE\n";
  Tree.Write("ru.cpp", "int needle; // " + hello + "\n" + cyrillic);
  Tree.Write("utf.cpp", "int needle; // \xD0\xBF\xD1\x80\xD0\xB8\n");
  Open();
  ASSERT_TRUE(FindInFiles({.Text = "needle"}));
  ASSERT_EQ(RowCount(), 2);
  const QString expected[] = {QString::fromUtf8("int needle; // привет"), QString::fromUtf8("int needle; // при")};
  for (int row = 0; row < 2; ++row) EXPECT_EQ(Form->FoundCellText(row, 2), expected[row]) << row;
}
