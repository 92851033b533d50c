// What the viewer shows for the selected item: its look by kind, a folder's readme, a file that
// went missing, the remembered top lines, the caption of a project, and errors of a handler.
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QScrollBar>
#include <stdexcept>

#include "SourceViewer.h"
#include "WindowTestUtil.h"

namespace {

// Every line differs and ends with a line feed. With 300 of them the view has room to scroll to
// the top lines used below.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "int line" + std::to_string(i) + ";\n";
  return text;
}

class WindowViewerTest : public WindowTest {
protected:
  TSourceViewer& Viewer() { return *Form->Viewer; }
  // Scintilla returns a colour with red in the lowest byte, the reverse of the usual RGB number.
  // 0x804020 therefore means red 0x20, green 0x40 and blue 0x80.
  QColor StyleBack(int style) {
    const long bgr = Viewer().Viewer->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                                    static_cast<unsigned long>(style));
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
  }
  std::string Caption() { return Form->Label2->text().toStdString(); }
  std::string Text() { return Viewer().Viewer->text().toStdString(); }
};

}  // namespace

// Each selection follows one of another kind, so the lexer, the background and the caption must
// all be set anew and nothing may remain from the item before.
TEST_F(WindowViewerTest, LookFollowsTheKindOfTheSelectedItem) {
  using namespace TestColours;
  // The upper-case UNIT1.PAS checks that the kind is found whatever the case of the extension.
  for (const char* file : {"p.bpr", "g.bpg", "k.bpk", "s.cpp", "h.hpp", "UNIT1.PAS"}) Tree.Write(file, file);
  Tree.Write("docs/readme.txt", "read me");
  Tree.Write("docs/d.h");
  // Puts folder "bare" into the tree without giving it a readme, for the empty view.
  Tree.Write("bare/e.h");
  Open();
  enum TLexer { None, Cpp, Pascal };
  struct TCase {
    const char* Rel;
    QColor Background;
    TLexer Lexer;
    std::string Shown;  // relative; "" for the empty view
  } cases[] = {
      {"p.bpr", Button, None, "p.bpr"},        {"s.cpp", ToolTipBase, Cpp, "s.cpp"},
      {"g.bpg", Button, None, "g.bpg"},        {"UNIT1.PAS", ToolTipBase, Pascal, "UNIT1.PAS"},
      {"k.bpk", Button, None, "k.bpk"},        {"h.hpp", ToolTipBase, Cpp, "h.hpp"},
      {"docs", ToolTipBase, None, "docs/readme.txt"}, {"bare", Button, None, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rel);
    Select(c.Rel);
    const QsciLexer* lexer = c.Lexer == Cpp      ? static_cast<QsciLexer*>(Viewer().CppHighlighter)
                             : c.Lexer == Pascal ? static_cast<QsciLexer*>(Viewer().PasHighlighter)
                                                 : nullptr;
    EXPECT_EQ(Viewer().Viewer->lexer(), lexer);
    EXPECT_EQ(Viewer().ViewerBackground(), c.Background);
    // Reads the colour back from Scintilla as well, since the viewer's own answer does not show
    // that the style was really set.
    EXPECT_EQ(StyleBack(QsciScintillaBase::STYLE_DEFAULT), c.Background);
    const std::string shown = c.Shown.empty() ? "" : Path(c.Shown);
    EXPECT_EQ(Viewer().ShownFileName, shown);
    EXPECT_EQ(Caption(), shown);
    // Folder "bare" has the same background as a project but shows no file, so the text colour is
    // not checked for it.
    if (c.Background == Button && !c.Shown.empty()) {
      EXPECT_EQ(Viewer().Viewer->color(), Navy) << "project files in navy";
    }
  }
  EXPECT_TRUE(Boxes.empty());
}

// Fixes the order of choice: readme.txt and readme each win over read.me, upper case is accepted,
// and an unrelated text file is not taken for a readme.
TEST_F(WindowViewerTest, SelectedFolderShowsItsReadme) {
  struct TCase {
    const char* Folder;
    std::vector<const char*> Files;
    const char* Shown;  // nullptr: the empty view
  } cases[] = {
      {"both", {"readme.txt", "read.me"}, "readme.txt"},
      {"plain", {"readme", "read.me"}, "readme"},
      {"dotme", {"read.me"}, "read.me"},
      {"upper", {"README.TXT"}, "README.TXT"},
      {"none", {"notes.txt"}, nullptr},
  };
  for (const TCase& c : cases) {
    // The header gives each folder a file that the tree lists, since folders without one are left
    // out.
    Tree.Write(std::string(c.Folder) + "/k.h");
    // The text names both folder and file, such as "both readme.txt", so a readme from the wrong
    // place would be noticed.
    for (const char* file : c.Files)
      Tree.Write(std::string(c.Folder) + "/" + file, std::string(c.Folder) + " " + file);
  }
  Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Folder);
    Select(c.Folder);
    const std::string expected = c.Shown ? Path(std::string(c.Folder) + "/" + c.Shown) : "";
    EXPECT_EQ(Viewer().ShownFileName, expected);
    EXPECT_EQ(Caption(), expected);
    EXPECT_EQ(Text(), c.Shown ? std::string(c.Folder) + " " + c.Shown : "");
  }
}

// Both files vanish between the scan and the selection. A source and a project are tried because
// the viewer treats the two kinds differently, and for both the view of s.cpp must stay complete:
// name, caption and text.
TEST_F(WindowViewerTest, FileDeletedAfterTheScanGivesTheMessageAndKeepsTheShownName) {
  Tree.Write("s.cpp", "kept");
  Tree.Write("gone.cpp");
  Tree.Write("gone.bpr");
  Open();
  Select("s.cpp");
  for (const char* file : {"gone.cpp", "gone.bpr"}) {
    SCOPED_TRACE(file);
    std::filesystem::remove(Path(file));
    // Each file must give exactly one message, so the box of the previous round is dropped first.
    Boxes.clear();
    Select(file);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.toStdString(), "File \"" + Path(file) + "\" not found!");
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Boxes[0].Buttons, mbOK);
    EXPECT_EQ(Viewer().ShownFileName, Path("s.cpp")) << "the name changes only with a load";
    EXPECT_EQ(Caption(), Path("s.cpp"));
    EXPECT_EQ(Text(), "kept");
  }
}

TEST_F(WindowViewerTest, ReturningToASourceRestoresItsTopLineAProjectOpensAtTheTop) {
  Tree.Write("long.cpp", Lines(300));
  Tree.Write("other.h", Lines(300));
  Tree.Write("p.bpr", Lines(300));
  Open();
  QScrollBar* scroll = nullptr;
  // Scrolls through the scroll bar, as a user would, and lets the events run before going on. The
  // assertion makes sure that the line was really reached; otherwise the later comparisons would
  // mean nothing.
  auto scrollTo = [&](int line) {
    scroll = Viewer().Viewer->verticalScrollBar();
    scroll->setValue(line);
    QCoreApplication::processEvents();
    ASSERT_EQ(Viewer().TopLine(), line);
  };
  Select("long.cpp");
  scrollTo(120);
  Select("other.h");
  EXPECT_EQ(Viewer().TopLine(), 0);
  scrollTo(30);
  Select("p.bpr");
  EXPECT_EQ(Viewer().TopLine(), 0);
  scrollTo(40);
  Select("long.cpp");
  // The remembered line belongs to the file: 120 comes back although two other files were scrolled
  // in between.
  EXPECT_EQ(Viewer().TopLine(), 120);
  Select("other.h");
  EXPECT_EQ(Viewer().TopLine(), 30);
  Select("p.bpr");
  EXPECT_EQ(Viewer().TopLine(), 0) << "a project always opens at the top";
}

// The title gets its prefix and the quoted name with the first project selected. Only another
// project changes it after that.
TEST_F(WindowViewerTest, CaptionNamesTheLastSelectedProject) {
  Tree.Write("App.bpr");
  Tree.Write("All.bpg");
  Tree.Write("s.cpp");
  Open();
  EXPECT_EQ(Form->windowTitle(), "BCB Tarnwick");
  Select("App.bpr");
  EXPECT_EQ(Form->windowTitle(), "KLD BCB Tarnwick - \"App.bpr\"");
  Select("s.cpp");
  EXPECT_EQ(Form->windowTitle(), "KLD BCB Tarnwick - \"App.bpr\"") << "kept until another project";
  Select("All.bpg");
  EXPECT_EQ(Form->windowTitle(), "KLD BCB Tarnwick - \"All.bpg\"");
}

TEST_F(WindowViewerTest, ErrorInAHandlerBecomesAnErrorBox) {
  Tree.Write("s.cpp");
  Open();
  // Replaced after Open(), so that the window opens normally and the error arises only while the
  // selected file is loaded.
  Viewer().ReadFile = [](const std::string&) -> TFileReadResult {
    throw std::runtime_error("disk on fire");
  };
  Select("s.cpp");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "disk on fire");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  // The exception must end in the box: leaving a Qt event handler with it would not let the window
  // go on.
  EXPECT_TRUE(Form->isVisible());
}
