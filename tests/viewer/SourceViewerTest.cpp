/*
 * Drives a real source viewer inside a Qt panel and checks its text, colours, fonts, margins,
 * scrolling, clipboard use and error messages. The fixture builds the view below a caption label,
 * a fake host records status texts and shown names, and a message box runner stores each box and
 * answers OK, so no dialog waits for a user. Styles are read back from Scintilla by message, so
 * the tests see what the control really uses. Before the tests run, main creates the QApplication
 * and gives the palette roles distinct colours, which lets a test tell which role a background
 * came from.
 */
#include <gtest/gtest.h>

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "DialogRunner.h"
#include "FileTreeNode.h"
#include "SourceViewer.h"
#include "TempConfig.h"
#include "ViewerStyles.h"

namespace {

// Distinct palette roles, set in main, so each system colour can be told apart.
const QColor ButtonColour(10, 20, 30);
const QColor ToolTipColour(40, 50, 60);
const QColor BaseColour(70, 80, 90);
const QColor TextColour(100, 110, 120);
// Not a palette role but a fixed colour, expected for operators and for the plain text of kinds 1
// and 2.
const QColor Navy(0, 0, 128);

// Panels holds just the last text of each panel, while Shown keeps the names in order with
// repeats, so a superfluous notification shows up as an extra entry.
class TFakeHost : public IViewerHost {
public:
  void SetStatusPanelText(int panel, const QString& text) override { Panels[panel] = text; }
  void ShownFileChanged(const std::string& name) override { Shown.push_back(name); }
  std::map<int, QString> Panels;
  std::vector<std::string> Shown;
};

// The family used when no editor font is named: expected for plain text, and for sources while
// EditorFontName is empty.
std::string FixedFamily() { return ViewerFont("").family().toStdString(); }

// Panel2 and Host are declared ahead of Viewer because its constructor takes both; this also keeps
// them alive until Viewer is destroyed. Tests reach the Scintilla control through View(), which is
// valid once SetUp has called CreateViewer.
class SourceViewerTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&Panel2);
    // Takes position 0 of the layout, so the view has to turn up at index 1.
    layout->addWidget(new QLabel("Readme.txt"));
    Panel2.resize(600, 400);
    Viewer.CreateViewer();
    Panel2.show();
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int(mrOk);
    });
  }
  // The runner set in SetUp captures this fixture, so it must be taken out before the fixture is
  // destroyed; a later box would otherwise be recorded through a dangling pointer.
  void TearDown() override { SetMessageBoxRunner(nullptr); }

  QsciScintilla& View() { return *Viewer.Viewer; }
  long Send(unsigned msg, unsigned long style) { return View().SendScintilla(msg, style); }
  // Scintilla packs a colour with red in the lowest byte: 0x800000 has red 0, green 0 and blue
  // 128, which is Navy.
  static QColor FromScintilla(long bgr) {
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
  }
  QColor StyleBack(int style) {
    return FromScintilla(Send(QsciScintillaBase::SCI_STYLEGETBACK, style));
  }
  QColor StyleFore(int style) {
    return FromScintilla(Send(QsciScintillaBase::SCI_STYLEGETFORE, style));
  }
  bool StyleBold(int style) {
    // QScintilla hands Qt's weight to Scintilla negated.
    return std::abs(Send(QsciScintillaBase::SCI_STYLEGETWEIGHT, style)) >= QFont::DemiBold;
  }
  std::string StyleFont(int style) {
    // Scintilla copies the family name into this buffer with its terminating NUL; the zero fill
    // leaves an empty string if nothing is written.
    char name[128] = {};
    View().SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                         static_cast<void*>(name));
    return name;
  }
  int StyleAt(int position) {
    // Scintilla styles text lazily, so the whole document (0 to -1, meaning the end) is coloured
    // first. Without this the style byte could still be the one from before the lexer ran.
    View().SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    return static_cast<int>(Send(QsciScintillaBase::SCI_GETSTYLEAT, position));
  }
  std::string Text() { return View().text().toStdString(); }
  // The message of the last box, which must be an error box with an OK button.
  QString LastError() {
    // back() on an empty vector is undefined, so a missing box yields this text, and the caller's
    // comparison fails with something readable.
    if (Boxes.empty()) return "(no message)";
    EXPECT_EQ(Boxes.back().Type, TMsgDlgType::mtError);
    EXPECT_EQ(Boxes.back().Buttons, mbOK);
    return Boxes.back().Text;
  }

  TTempConfig Config;
  TTempFolder Dir;
  QWidget Panel2;
  TFakeHost Host;
  TSourceViewer Viewer{&Panel2, Host};
  std::vector<TMessageBox> Boxes;
};

TEST_F(SourceViewerTest, CreateBuildsAReadOnlyViewBelowTheCaption) {
  QsciScintilla* view = Viewer.Viewer;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->objectName(), "Viewer");
  EXPECT_EQ(view->parentWidget(), &Panel2);
  EXPECT_EQ(Panel2.layout()->indexOf(view), 1);
  EXPECT_TRUE(view->isReadOnly());
  EXPECT_EQ(view->marginWidth(0), 30);
  EXPECT_EQ(view->marginType(0), QsciScintilla::SymbolMargin);
  EXPECT_EQ(view->marginType(1), QsciScintilla::NumberMargin);
  EXPECT_EQ(view->edgeMode(), QsciScintilla::EdgeLine);
  EXPECT_EQ(view->edgeColor(), QColor(255, 0, 0));
  EXPECT_EQ(view->tabWidth(), 4);
  EXPECT_EQ(StyleBack(0), ButtonColour);
  // STYLE_DEFAULT also paints the area that holds no text, so it must match style 0 or the view
  // would show two backgrounds.
  EXPECT_EQ(StyleBack(QsciScintillaBase::STYLE_DEFAULT), ButtonColour);
  EXPECT_EQ(StyleFore(0), TextColour);
  EXPECT_EQ(Send(QsciScintillaBase::SCI_GETCURSOR, 0), QsciScintillaBase::SC_CURSORNORMAL);
  EXPECT_FALSE(Viewer.HasHighlighter());
  EXPECT_FALSE(Viewer.HasText());
  EXPECT_EQ(Viewer.LineCount(), 0);

  Viewer.CreateViewer();
  EXPECT_EQ(Viewer.Viewer, view) << "the view is built once";
  EXPECT_EQ(Panel2.layout()->count(), 2);
}

// One viewer goes through the rows in turn, so their order matters: each look has to replace the
// one before. The text file after p.bpr must lose the navy, and g.bpg after the Pascal unit must
// lose the lexer.
TEST_F(SourceViewerTest, LookFollowsTheKindShown) {
  struct TCase {
    const char* Name;
    int Kind;
    QColor Background;
    QsciLexer* Lexer;
    QColor TextColour;  // of plain text (no highlighter)
  } cases[] = {
      {"p.bpr", 2, ButtonColour, nullptr, Navy},
      {"notes.txt", 7, ToolTipColour, nullptr, TextColour},  // navy does not stay
      {"s.cpp", 4, ToolTipColour, Viewer.CppHighlighter, {}},
      {"h.hpp", 5, ToolTipColour, Viewer.CppHighlighter, {}},
      {"UNIT1.PAS", 6, ToolTipColour, Viewer.PasHighlighter, {}},
      {"g.bpg", 1, ButtonColour, nullptr, Navy},
  };
  for (const TCase& c : cases) {
    const std::string path = Dir.Write(c.Name, std::string("begin ") + c.Name);
    Viewer.ShowFile(path, c.Kind);
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Viewer.ShownFileName, path);
    EXPECT_EQ(Text(), std::string("begin ") + c.Name);
    EXPECT_EQ(View().lexer(), c.Lexer);
    EXPECT_EQ(Viewer.HasHighlighter(), c.Lexer != nullptr);
    EXPECT_EQ(StyleBack(0), c.Background);
    EXPECT_EQ(StyleBack(QsciScintillaBase::STYLE_DEFAULT), c.Background);
    EXPECT_EQ(StyleBack(QsciScintillaBase::STYLE_LINENUMBER), ButtonColour) << "the gutter";
    EXPECT_EQ(StyleFont(0), FixedFamily());
    EXPECT_FALSE(StyleBold(0));
    if (c.Lexer) {
      // The two lexers number their styles differently, so the keyword style has to be picked for
      // the lexer in use.
      const int keyword = c.Lexer == Viewer.CppHighlighter ? int(QsciLexerCPP::Keyword)
                                                           : int(QsciLexerPascal::Keyword);
      EXPECT_EQ(StyleBack(keyword), c.Background);
      EXPECT_EQ(StyleFont(keyword), FixedFamily());
      EXPECT_FALSE(StyleBold(keyword)) << "tokens differ only in colour";
    } else {
      EXPECT_EQ(StyleFore(0), c.TextColour);
    }
  }
  EXPECT_TRUE(Boxes.empty());
}

// Checks each listed style of both lexers against a fixed colour that does not depend on the
// palette. The tables differ where the lexers do: a preprocessor line is green in C++, while
// Pascal's PreProcessor style is gray like a comment.
TEST_F(SourceViewerTest, TokenColoursAreFixedAndSharedWithPascal) {
  const QColor gray(128, 128, 128), green(0, 128, 0), teal(0, 128, 128), purple(128, 0, 128),
      black(0, 0, 0), red(255, 0, 0);
  using C = QsciLexerCPP;
  using P = QsciLexerPascal;
  struct TCase {
    int Style;
    QColor Colour;
  };
  const std::vector<TCase> cpp = {
      {C::Comment, gray},          {C::CommentLine, gray},        {C::CommentDoc, gray},
      {C::PreProcessor, green},    {C::Keyword, teal},            {C::KeywordSet2, teal},
      {C::Number, green},          {C::DoubleQuotedString, purple}, {C::SingleQuotedString, purple},
      {C::Operator, Navy},         {C::Identifier, black},        {C::Default, black},
      {C::UnclosedString, red}};
  const std::vector<TCase> pascal = {
      {P::Asm, Navy},      {P::Comment, gray},  {P::CommentParenthesis, gray},
      {P::CommentLine, gray}, {P::PreProcessor, gray}, {P::Identifier, black},
      {P::Keyword, teal},  {P::Number, green},  {P::SingleQuotedString, purple},
      {P::Operator, Navy}};

  const std::pair<const char*, const std::vector<TCase>*> files[] = {{"s.cpp", &cpp},
                                                                     {"u.pas", &pascal}};
  for (const auto& [name, styles] : files) {
    // A changed background survives the colours being applied again (as on every show).
    Viewer.ShowSourceFile(Dir.Write(name, "x"));
    // Showing a file sets the button or the tooltip colour, never this one. Finding BaseColour
    // afterwards proves that ApplyViewerColours takes the background in force and does not go back
    // to that of the file kind.
    Viewer.SetViewerBackground(BaseColour);
    Viewer.ApplyViewerColours();
    for (const TCase& c : *styles) {
      EXPECT_EQ(StyleFore(c.Style), c.Colour) << name << " style " << c.Style;
      EXPECT_EQ(StyleBack(c.Style), BaseColour) << name << " style " << c.Style;
      EXPECT_FALSE(StyleBold(c.Style)) << name << " style " << c.Style;
    }
  }
  EXPECT_EQ(Viewer.ViewerBackground(), BaseColour);
}

TEST_F(SourceViewerTest, SourcesAreColouredAsCppBuilderCode) {
  // The text is pure ASCII, so an index found in the string is also the byte position that
  // Scintilla expects.
  const std::string text = "#if 0\n// off\n#endif\nvoid __fastcall F();\n";
  Viewer.ShowSourceFile(Dir.Write("unit.cpp", text));
  EXPECT_EQ(StyleAt(text.find("// off")), QsciLexerCPP::CommentLine)
      << "code in a disabled #if block is not greyed out";
  EXPECT_EQ(StyleAt(text.find("void")), QsciLexerCPP::Keyword);
  // __fastcall comes from the second keyword list and not from the language's own; both lists are
  // shown in the same teal.
  EXPECT_EQ(StyleAt(text.find("__fastcall")), QsciLexerCPP::KeywordSet2);
}

TEST_F(SourceViewerTest, SourceFontAndTabWidthFollowTheEditorSettings) {
  const std::string source = Dir.Write("s.cpp", "int i;");
  const std::string plain = Dir.Write("n.txt", "text");
  const int keyword = QsciLexerCPP::Keyword;

  // The editor settings are plain members that take effect with the next show of a source.
  // ApplyEditorFont brings a changed font to the source already in view without loading it again.
  Viewer.EditorFontName = "Courier New";
  Viewer.EditorTabWidth = 8;
  Viewer.ShowSourceFile(source);
  EXPECT_EQ(StyleFont(keyword), "Courier New");
  EXPECT_EQ(StyleFont(0), "Courier New");
  EXPECT_EQ(View().tabWidth(), 8);

  Viewer.EditorFontName = "Liberation Mono";
  Viewer.ApplyEditorFont();
  EXPECT_EQ(StyleFont(keyword), "Liberation Mono") << "a shown source takes the new font";

  // Unusable settings fall back: an empty name gives the fixed font, and a tab width of 0 is
  // raised to 1.
  Viewer.EditorFontName.clear();
  Viewer.EditorTabWidth = 0;  // a damaged setting
  Viewer.ShowSourceFile(source);
  EXPECT_EQ(StyleFont(keyword), FixedFamily());
  EXPECT_EQ(View().tabWidth(), 1);

  Viewer.ShowFile(plain, 7);
  Viewer.EditorFontName = "Courier New";
  Viewer.ApplyEditorFont();
  EXPECT_EQ(StyleFont(0), FixedFamily()) << "plain text keeps its font";
}

// Only the last extension of the last path part counts. "/x/dir.cpp/file" has none and "a.cpp.bak"
// ends in .bak, so both get 7, the kind for every name that fits no other.
TEST(SourceViewerKinds, FileKindOfNameByLowerCaseExtension) {
  const std::pair<const char*, int> cases[] = {
      {"/x/all.bpg", 1}, {"/x/App.BPR", 2}, {"pack.bpk", 3},  {"a.c", 4},
      {"/x/Unit1.CPP", 4}, {"a.h", 5},      {"a.Hpp", 5},     {"UNIT1.PAS", 6},
      {"readme.txt", 7}, {"readme", 7},     {"/x/dir.cpp/file", 7}, {"a.cpp.bak", 7},
      {"", 7},
  };
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(TSourceViewer::FileKindOfName(path), kind) << path;
}

TEST_F(SourceViewerTest, FolderShowsItsFirstReadmeFoundIgnoringCase) {
  TFileTreeNode root;
  // The root node carries the path of the temporary folder as its name, so the node "proj" below
  // it stands for the real folder proj.
  root.Name = Dir.Path();
  TFileTreeNode* folder = TFileTreeNode::AddNode(&root, "proj", fkFolder, false, 0);
  Dir.MakeDir("proj/readme.txt");  // a folder of that name is no readme
  const std::string txt = Dir.Write("proj/README.TXT", "first");
  const std::string bare = Dir.Write("proj/Readme", "second");
  const std::string readMe = Dir.Write("proj/READ.ME", "third");

  // Each pass shows the best readme still present and then deletes it, which brings up the next
  // one. The order README.TXT, Readme, READ.ME is thus the order of preference.
  for (const auto& [path, content] :
       {std::pair{txt, "first"}, std::pair{bare, "second"}, std::pair{readMe, "third"}}) {
    Viewer.ShowFolderReadme(folder);
    EXPECT_EQ(Viewer.ShownFileName, path) << "the spelling found on disk";
    EXPECT_EQ(Text(), content);
    EXPECT_EQ(StyleBack(0), ToolTipColour);
    EXPECT_FALSE(Viewer.HasHighlighter());
    std::remove(path.c_str());
  }
  // Only the folder called readme.txt is left now, so the view is emptied and the host is given an
  // empty name.
  Viewer.ShowFolderReadme(folder);
  EXPECT_EQ(Viewer.ShownFileName, "");
  EXPECT_EQ(Host.Shown.back(), "");
  EXPECT_FALSE(Viewer.HasText());
  EXPECT_EQ(StyleBack(0), ButtonColour);
  EXPECT_TRUE(Boxes.empty()) << "a missing readme is no error";

  // Puts a text into the view first; otherwise the check after the null folder would pass without
  // anything being cleared.
  Viewer.ShowFile(Dir.Write("n.txt", "x"), 7);
  Viewer.ShowFolderReadme(nullptr);
  EXPECT_FALSE(Viewer.HasText());
}

TEST_F(SourceViewerTest, FileThatCannotBeShownKeepsTextAndName) {
  const std::string shown = Dir.Write("notes.txt", "old text");
  Viewer.ShowFile(shown, 7);
  // The host has heard one name so far. The loop expects the count to stay at 1, so a failed load
  // must not notify it.
  ASSERT_EQ(Host.Shown.size(), 1u);
  // These two names exist but are no regular files, and they get the same "not found" message as
  // the missing ones.
  Dir.MakeDir("folder.h");
  ASSERT_EQ(mkfifo((Dir / "pipe.cpp").c_str(), 0600), 0);

  struct TCase {
    std::string Path;
    bool AsSource;  // through ShowSourceFile, else ShowFile with its kind
  } cases[] = {
      {Dir / "missing.bpr", false}, {Dir / "missing.cpp", true}, {Dir / "missing.txt", false},
      {Dir / "folder.h", true},     {Dir / "pipe.cpp", true},  // a FIFO never blocks
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    // Emptied in each pass, so that a text found in panel 1 was written by this load and not by an
    // earlier one.
    Host.Panels.clear();
    if (c.AsSource)
      Viewer.ShowSourceFile(c.Path);
    else
      Viewer.ShowFile(c.Path, TSourceViewer::FileKindOfName(c.Path));
    EXPECT_EQ(LastError(), QString::fromStdString("File \"" + c.Path + "\" not found!"));
    EXPECT_EQ(Text(), "old text");
    EXPECT_EQ(Viewer.ShownFileName, shown);
    EXPECT_EQ(Host.Shown.size(), 1u);
    if (c.AsSource) {
      EXPECT_EQ(Host.Panels[1], QString::fromStdString("Loading \"" + c.Path + "\""));
      EXPECT_TRUE(Viewer.HasHighlighter()) << "the new kind's look is already set";
    }
  }
  // One box for each failed file: none fails silently and none is reported twice.
  EXPECT_EQ(Boxes.size(), std::size(cases));

  // A file that exists but cannot be read is reported as such; nothing else changes.
  Viewer.ReadFile = [](const std::string&) {
    // The reader itself is replaced because taking away the file's read permission would not stop
    // root. Its Error text ends up behind the file name in the message.
    return TFileReadResult{false, "", "Permission denied"};
  };
  const std::string unreadable = Dir.Write("locked.cpp", "secret");
  for (bool asSource : {false, true}) {
    if (asSource)
      Viewer.ShowSourceFile(unreadable);
    else
      Viewer.ShowFile(unreadable, 4);
    EXPECT_EQ(LastError(),
              QString::fromStdString("Cannot read file \"" + unreadable + "\": Permission denied"));
    EXPECT_EQ(Text(), "old text");
    EXPECT_EQ(Viewer.ShownFileName, shown);
  }
}

TEST_F(SourceViewerTest, KindZeroAndUnknownKindsEmptyTheView) {
  const std::string path = Dir.Write("notes.txt", "text");
  // The values 8 and -1 lie just outside the kinds 1 to 7. The file is shown again in each pass,
  // so every kind has to empty a filled view.
  for (int kind : {0, 8, -1}) {
    Viewer.ShowFile(path, 7);
    ASSERT_TRUE(Viewer.HasText());
    Viewer.ShowFile(path, kind);
    EXPECT_FALSE(Viewer.HasText()) << kind;
    EXPECT_EQ(Viewer.LineCount(), 0);
    EXPECT_EQ(Viewer.ShownFileName, "") << kind;
    EXPECT_EQ(Host.Shown.back(), "") << kind;
    EXPECT_EQ(StyleBack(0), ButtonColour) << kind;
    EXPECT_EQ(StyleFont(0), FixedFamily());
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(SourceViewerTest, ShownNameIsPassedOnOnlyWhenItChanges) {
  // The two names differ in letter case only, so this test needs a file system that keeps them
  // apart.
  const std::string lower = Dir.Write("unit.cpp", "a");
  const std::string upper = Dir.Write("UNIT.cpp", "b");
  Viewer.ShowSourceFile(lower);
  // The same path through the other method adds no second entry to Shown.
  Viewer.ShowFile(lower, 4);
  EXPECT_EQ(Host.Shown, std::vector<std::string>{lower});
  Viewer.ShowSourceFile(upper);
  EXPECT_EQ(Host.Shown, (std::vector<std::string>{lower, upper})) << "letter case counts";
  EXPECT_EQ(Host.Panels[1], "") << "a finished load clears the status text";
}

TEST_F(SourceViewerTest, TextIsDecodedPerFile) {
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows: \x9Fe would be read as one value.
  const std::string utf8 = Dir.Write("utf8.txt", "Gr\xC3\xBC\xC3\x9F" "e");
  // These bytes are not valid UTF-8, so the text is read as Windows-1252, where FC is ü, DF is ß
  // and 80 is €.
  const std::string legacy = Dir.Write("legacy.txt", "Gr\xFC\xDF \x80");
  const std::string withNul = Dir.Write("nul.txt", std::string("a\0b", 3));
  Viewer.ShowFile(utf8, 7);
  EXPECT_EQ(View().text(), QString::fromUtf8("Grüße"));
  Viewer.ShowFile(legacy, 7);
  EXPECT_EQ(View().text(), QString::fromUtf8("Grüß €"));
  // Back to UTF-8 after the legacy file: the encoding found for one file must not carry over to
  // the next.
  Viewer.ShowFile(utf8, 7);
  EXPECT_EQ(View().text(), QString::fromUtf8("Grüße"));
  Viewer.ShowFile(withNul, 7);
  EXPECT_EQ(View().length(), 3) << "a NUL byte does not cut the text";

  // Paths are bytes too: the message shows a legacy name decoded.
  Viewer.ShowFile(Dir / "caf\xE9.txt", 7);
  // The byte E9 followed by a dot is not valid UTF-8; as Windows-1252 it is é. The file was never
  // written, so showing it raises the message.
  EXPECT_TRUE(LastError().contains(QString::fromUtf8("café.txt")));
}

TEST_F(SourceViewerTest, GutterShowsLineNumbersBesideTheBookmarkColumn) {
  Viewer.ShowSourceFile(Dir.Write("short.cpp", "a;\nb;\n"));
  const int shortWidth = View().marginWidth(1);
  EXPECT_GT(shortWidth, 0);
  std::string text;
  // 20000 line ends give line numbers up to 20001, so the gutter needs five digits where the short
  // file needs one.
  for (int i = 0; i < 20000; ++i) text += "x;\n";
  Viewer.ShowSourceFile(Dir.Write("long.cpp", text));
  EXPECT_GT(View().marginWidth(1), shortWidth) << "room for five digits";
  // The bookmark marks keep their own column, left of the numbers.
  EXPECT_EQ(View().marginType(0), QsciScintilla::SymbolMargin);
  EXPECT_EQ(View().marginWidth(0), 30);
  // The mask selects which markers a margin draws. With no bits set for margin 1, no bookmark mark
  // can appear among the line numbers.
  EXPECT_NE(View().marginMarkerMask(0), 0);
  EXPECT_EQ(View().marginMarkerMask(1), 0);
}

TEST_F(SourceViewerTest, TopLineRoundTripOnALongFile) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  Viewer.ShowSourceFile(Dir.Write("long.cpp", text));
  // The empty line after the last line end counts too, hence 2001 for 2000 written lines.
  EXPECT_EQ(Viewer.LineCount(), 2001);
  Viewer.SetTopLine(1234);
  EXPECT_EQ(Viewer.TopLine(), 1234);
  // Top lines count from zero, and a negative one is raised to 0.
  Viewer.SetTopLine(-5);
  EXPECT_EQ(Viewer.TopLine(), 0);
}

TEST_F(SourceViewerTest, BusyCursorDisablesTheView) {
  Viewer.SetBusyCursor(true);
  EXPECT_FALSE(View().isEnabled());
  EXPECT_EQ(Send(QsciScintillaBase::SCI_GETCURSOR, 0), QsciScintillaBase::SC_CURSORWAIT);
  Viewer.SetBusyCursor(false);
  EXPECT_TRUE(View().isEnabled());
  EXPECT_EQ(Send(QsciScintillaBase::SCI_GETCURSOR, 0), QsciScintillaBase::SC_CURSORNORMAL);
}

TEST_F(SourceViewerTest, CopyTakesTheSelection) {
  Viewer.ShowFile(Dir.Write("notes.txt", "hello world"), 7);
  // A known text on the clipboard shows that copying without a selection leaves the clipboard
  // alone and does not empty it.
  QApplication::clipboard()->setText("before");
  EXPECT_FALSE(Viewer.SelAvail());
  Viewer.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  // The arguments are line and column of both ends, and the end column is exclusive: 0 to 5 covers
  // "hello".
  View().setSelection(0, 0, 0, 5);
  EXPECT_TRUE(Viewer.SelAvail());
  Viewer.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "hello");
}

}  // namespace

// The tests need their own main: widgets cannot be created without a QApplication, and the palette
// must be in place before a fixture builds its view and compares colours with these roles.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Button, ButtonColour);
  palette.setColor(QPalette::ToolTipBase, ToolTipColour);
  palette.setColor(QPalette::Base, BaseColour);
  palette.setColor(QPalette::Text, TextColour);
  QApplication::setPalette(palette);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
