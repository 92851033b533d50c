#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "CodePage.h"
#include "SourceViewer.h"
#include "TempConfig.h"

namespace {

class TQuietHost : public IViewerHost {
public:
  void SetStatusPanelText(int, const QString&) override {}
  void ShownFileChanged(const std::string&) override {}
};

class ViewerSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    new QVBoxLayout(&Panel2);
    Panel2.resize(500, 300);
    Viewer.CreateViewer();
    Panel2.show();
  }

  void Show(const std::string& text) { Viewer.ShowFile(Dir.Write("shown.txt", text), 7); }

  // Where the selection is: line, first and last column (UTF-16 units, as the viewer counts).
  struct TSpot {
    int Line, From, To;
    bool operator==(const TSpot&) const = default;
  };
  TSpot Selection() const {
    const TSpot from = SpotOf(Send(QsciScintillaBase::SCI_GETSELECTIONSTART));
    const TSpot to = SpotOf(Send(QsciScintillaBase::SCI_GETSELECTIONEND));
    EXPECT_EQ(from.Line, to.Line);
    return {from.Line, from.From, to.From};
  }
  int CaretColumn() const { return SpotOf(Send(QsciScintillaBase::SCI_GETCURRENTPOS)).From; }

  long Send(unsigned msg, unsigned long wParam = 0) const {
    return Viewer.Viewer->SendScintilla(msg, wParam);
  }
  // A byte position of the view as line and column, counted through the line's text.
  TSpot SpotOf(long position) const {
    const int line = int(Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    const long start = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const QByteArray text = QString::fromStdString(Viewer.LineText(line)).toUtf8();
    const int column = int(QString::fromUtf8(text.left(position - start)).size());
    return {line, column, column};
  }

  TTempFolder Dir;
  QWidget Panel2;
  TQuietHost Host;
  TSourceViewer Viewer{&Panel2, Host};
};

TEST_F(ViewerSearchTest, FindsFromTheStartThenOnFromTheCaretWithoutWrapping) {
  Show("alpha beta\nbeta gamma beta\nend\n");
  Viewer.SetCaret(2, 1);  // the whole text is searched all the same
  ASSERT_TRUE(Viewer.SearchReplace("beta", true, false, true));
  EXPECT_EQ(Selection(), (TSpot{0, 6, 10}));
  EXPECT_EQ(Viewer.SelText(), "beta");
  EXPECT_EQ(Viewer.CaretLine(), 0);
  EXPECT_EQ(CaretColumn(), 10);  // the caret ends the match

  ASSERT_TRUE(Viewer.SearchReplace("beta", true, false, false));
  EXPECT_EQ(Selection(), (TSpot{1, 0, 4}));
  ASSERT_TRUE(Viewer.SearchReplace("beta", true, false, false));
  EXPECT_EQ(Selection(), (TSpot{1, 11, 15}));

  // After the last match: no wrap-around, and selection and caret stay.
  EXPECT_FALSE(Viewer.SearchReplace("beta", true, false, false));
  EXPECT_EQ(Selection(), (TSpot{1, 11, 15}));
  EXPECT_EQ(CaretColumn(), 15);
  EXPECT_FALSE(Viewer.SearchReplace("missing", true, false, true));
  EXPECT_EQ(Selection(), (TSpot{1, 11, 15}));
}

TEST_F(ViewerSearchTest, MatchRulesOfCaseAndWholeWords) {
  Show("TForm1::Button1ClickX();\nvoid TForm1::button1click()\nvoid TForm1::Button1Click(x)\n");
  struct TCase {
    const char* Text;
    bool MatchCase, WholeWord;
    bool Found;
    TSpot At;
  } cases[] = {
      {"TForm1::Button1Click", true, false, true, {0, 0, 20}},  // inside a longer name
      {"TForm1::Button1Click", true, true, true, {2, 5, 25}},   // whole word skips it
      {"tform1::button1click", false, true, true, {1, 5, 25}},  // case ignored
      {"tform1::button1click", true, false, false, {}},
      {"Form1", true, true, false, {}},  // only ever part of TForm1
      {"(x)", true, true, true, {2, 25, 28}},  // no identifier character around it
      {"", true, false, false, {}},
      {"Button1Click\nvoid", true, false, false, {}},  // matches never span lines
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Viewer.SetCaret(0, 0);
    EXPECT_EQ(Viewer.SearchReplace(c.Text, c.MatchCase, c.WholeWord, true), c.Found);
    if (c.Found) {
      EXPECT_EQ(Selection(), c.At);
    }
  }
}

TEST_F(ViewerSearchTest, ColumnsCountCharactersOfUtf8AndWindows1252Text) {
  // The same line as UTF-8 and as Windows-1252: "é" is one character either way.
  for (const std::string& line : {std::string("// caf\xC3\xA9 = caf\xC3\xA9;\n"),
                                  std::string("// caf\xE9 = caf\xE9;\n")}) {
    Show(line);
    EXPECT_EQ(Viewer.LineText(0), "// caf\xC3\xA9 = caf\xC3\xA9;");
    ASSERT_TRUE(Viewer.SearchReplace("caf\xC3\xA9", true, true, true));
    EXPECT_EQ(Selection(), (TSpot{0, 3, 7}));
    ASSERT_TRUE(Viewer.SearchReplace("CAF\xC3\x89", false, true, false));  // "CAFÉ"
    EXPECT_EQ(Selection(), (TSpot{0, 10, 14}));
    EXPECT_EQ(Viewer.SelText(), "caf\xC3\xA9");
    // A Windows-1252 pattern is decoded like a Windows-1252 file.
    ASSERT_TRUE(Viewer.SearchReplace("caf\xE9", true, false, true));
    EXPECT_EQ(Selection(), (TSpot{0, 3, 7}));
    Viewer.SelectInLine(0, 10, 4);
    EXPECT_EQ(Viewer.SelText(), "caf\xC3\xA9");
    Viewer.SetCaret(0, 7);
    EXPECT_FALSE(Viewer.SelAvail());
    EXPECT_EQ(Viewer.WordAtCaret(), "caf\xC3\xA9");  // the caret just after the word
  }
}

TEST_F(ViewerSearchTest, AstralCharacterCountsTwoColumnsAndIsNeverSplit) {
  Show("a\xF0\x9F\x98\x80" "b\n");  // "a", U+1F600, "b"
  ASSERT_TRUE(Viewer.SearchReplace("b", true, false, true));
  EXPECT_EQ(Selection(), (TSpot{0, 3, 4}));
  Viewer.SelectInLine(0, 2, 2);  // starts inside the pair: the whole character is taken
  EXPECT_EQ(Viewer.SelText(), "\xF0\x9F\x98\x80" "b");
}

TEST_F(ViewerSearchTest, WordAtTheCaret) {
  Show("  int _count2 = a->b;\n\n");
  struct TCase {
    int Line, Column;
    const char* Word;
  } cases[] = {
      {0, 0, ""}, {0, 2, "int"}, {0, 4, "int"}, {0, 9, "_count2"}, {0, 12, "_count2"},
      {0, 14, ""}, {0, 17, "a"}, {0, 19, "b"}, {1, 0, ""},
  };
  for (const TCase& c : cases) {
    Viewer.SetCaret(c.Line, c.Column);
    EXPECT_EQ(Viewer.WordAtCaret(), c.Word) << c.Line << ":" << c.Column;
  }
}

TEST_F(ViewerSearchTest, CaretAndLineSelectionStayInsideTheText) {
  Show("first\r\nsecond line\r\nlast");
  EXPECT_EQ(Viewer.LineText(1), "second line");  // without its line end
  EXPECT_EQ(Viewer.LineText(2), "last");
  EXPECT_EQ(Viewer.LineText(3), "");
  EXPECT_EQ(Viewer.LineText(-1), "");

  Viewer.SelectInLine(1, 7, 4);
  EXPECT_EQ(Viewer.SelText(), "line");
  Viewer.SelectInLine(1, 7, 100);  // the selection ends with the line
  EXPECT_EQ(Viewer.SelText(), "line");
  Viewer.SelectInLine(9, 0, 3);    // no such line: nothing changes
  EXPECT_EQ(Viewer.SelText(), "line");

  Viewer.SetCaret(99, 99);
  EXPECT_EQ(Viewer.CaretLine(), 2);
  EXPECT_EQ(CaretColumn(), 4);
  EXPECT_EQ(Viewer.SelText(), "");
  Viewer.SetCaret(-5, -5);
  EXPECT_EQ(Viewer.CaretLine(), 0);
  EXPECT_EQ(CaretColumn(), 0);
}

TEST_F(ViewerSearchTest, CaretOnTheTopLineKeepsTheScrollPosition) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " text\n";
  Show(text);
  Viewer.SetTopLine(120);
  Viewer.SetCaret(120, 0);
  Viewer.SelectInLine(120, 5, 3);
  EXPECT_EQ(Viewer.TopLine(), 120);
  EXPECT_EQ(Viewer.SelText(), "120");
  // A match far below is scrolled into view.
  ASSERT_TRUE(Viewer.SearchReplace("line 280 ", true, false, false));
  const int top = Viewer.TopLine();
  EXPECT_LE(top, 280);
  EXPECT_GT(top + Send(QsciScintillaBase::SCI_LINESONSCREEN), 280);
}

TEST_F(ViewerSearchTest, EmptyViewFindsNothing) {
  EXPECT_FALSE(Viewer.SearchReplace("x", true, false, true));
  EXPECT_EQ(Viewer.WordAtCaret(), "");
  EXPECT_EQ(Viewer.SelText(), "");
  Viewer.SetCaret(3, 3);
  EXPECT_EQ(Viewer.CaretLine(), 0);
}

}  // namespace

TEST_F(ViewerSearchTest, LegacyTextShowsInItsCodePageAndGoesBackInIt) {
  struct TCase {
    const char* CodePage;
    const char* Line;  // UTF-8
    const char* Word;  // UTF-8, within the line
  };
  const TCase cases[] = {
      {"windows-1251", "ShowMessage(\"Файл не найден, попробуйте ещё раз\");", "найден"},
      {"windows-1250", "ShowMessage(\"Soubor nebyl nalezen, příliš žluťoučký kůň\");", "žluťoučký"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CodePage);
    Show(EncodeCodePage(c.CodePage, QString::fromUtf8(c.Line) + "\n").value());
    EXPECT_EQ(Viewer.ShownCodePage, QByteArray(c.CodePage));
    EXPECT_EQ(Viewer.LineText(0), c.Line);
    ASSERT_TRUE(Viewer.SearchReplace(c.Word, true, true, true));
    // The search of the files' bytes gets the word in the file's own code page, and the
    // viewer's own search finds it so again.
    const std::string inFile = Viewer.InFileEncoding(Viewer.SelText());
    EXPECT_EQ(inFile, EncodeCodePage(c.CodePage, QString::fromUtf8(c.Word)).value());
    Viewer.SetCaret(0, 0);
    ASSERT_TRUE(Viewer.SearchReplace(inFile, true, true, true));
    EXPECT_EQ(Viewer.SelText(), c.Word);
  }
  // Detection unsure: the "LegacyCodePage" setting decides.
  Viewer.LegacyCodePage = 1251;
  Show("\x80\x81\n");
  EXPECT_EQ(Viewer.LineText(0), "\xD0\x82\xD0\x83");  // "ЂЃ"
  Show("plain\n");
  EXPECT_TRUE(Viewer.ShownCodePage.isEmpty());
}

TEST_F(ViewerSearchTest, AFoundLineComesAThirdDownUnlessInView) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line" + std::to_string(i) + ";\n";
  Show(text);
  const int shown = static_cast<int>(Send(QsciScintillaBase::SCI_LINESONSCREEN));
  ASSERT_GT(shown, 3);
  ASSERT_TRUE(Viewer.SearchReplace("line300;", true, true, true));
  EXPECT_EQ(Viewer.TopLine(), 300 - shown / 3);
  // A line in view already does not move the view.
  ASSERT_TRUE(Viewer.SearchReplace("line301;", true, true, true));
  EXPECT_EQ(Viewer.TopLine(), 300 - shown / 3);
  // Above the view: a third down as well.
  ASSERT_TRUE(Viewer.SearchReplace("line100;", true, true, true));
  EXPECT_EQ(Viewer.TopLine(), 100 - shown / 3);
  Viewer.ScrollLineIntoView(1);
  EXPECT_EQ(Viewer.TopLine(), 0);
}
