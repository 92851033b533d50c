#include "SourceViewer.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "ClassifyEntry.h"
#include "CppBuilderLexer.h"
#include "DialogRunner.h"
#include "CodePage.h"
#include "DisplayText.h"
#include "FileSystem.h"
#include "FileTreeNode.h"
#include "SysUtils.h"
#include "ViewerStyles.h"

namespace {

constexpr int GutterWidth = 30;
constexpr int RightEdgeColumn = 80;

// A tab width out of this range (a damaged IDE setting) would make the text unreadable.
int UsableTabWidth(int width) { return std::clamp(width, 1, 32); }

QString Quoted(const std::string& path) { return "\"" + DisplayText(path) + "\""; }

}  // namespace

TSourceViewer::TSourceViewer(QWidget* panel2, IViewerHost& host, QObject* parent)
    : QObject(parent), FPanel2(panel2), FHost(host), FBackground(ClBtnFace()) {}

void TSourceViewer::CreateViewer() {
  if (Viewer || !FPanel2) return;
  Viewer = new QsciScintilla(FPanel2);
  Viewer->setObjectName("Viewer");
  QLayout* layout = FPanel2->layout();
  if (!layout) {
    layout = new QVBoxLayout(FPanel2);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(Viewer);
  // The highlighters belong to the view, so they outlive its last use of them.
  connect(Viewer, &QObject::destroyed, this, &TSourceViewer::ForgetViewer);

  Viewer->setUtf8(true);
  Viewer->setReadOnly(true);
  Viewer->setColor(ClWindowText());
  // Margin 0 is the gutter, a symbol margin for the bookmark marks; margin 1, right of it,
  // holds the line numbers; margin 2 is unused.
  Viewer->setMarginType(0, QsciScintilla::SymbolMargin);
  Viewer->setMarginWidth(0, GutterWidth);
  Viewer->setMarginMarkerMask(0, ~QsciScintillaBase::SC_MASK_FOLDERS);
  Viewer->setMarginType(1, QsciScintilla::NumberMargin);
  Viewer->setMarginMarkerMask(1, 0);
  Viewer->setMarginWidth(2, 0);
  Viewer->setEdgeMode(QsciScintilla::EdgeLine);
  Viewer->setEdgeColumn(RightEdgeColumn);
  Viewer->setEdgeColor(ClRed());
  Viewer->setTabWidth(UsableTabWidth(EditorTabWidth));
  Viewer->setMarginsBackgroundColor(ClBtnFace());
  Viewer->setMarginsForegroundColor(ClWindowText());
  SetBusyCursor(false);

  CppHighlighter = new TCppBuilderLexer(Viewer);
  PasHighlighter = new QsciLexerPascal(Viewer);
  SetViewerFont(ViewerFont(EditorFontName));
  FBackground = ClBtnFace();
  ApplyViewerColours();
  Viewer->show();
}

void TSourceViewer::ForgetViewer() {
  Viewer = nullptr;
  CppHighlighter = nullptr;
  PasHighlighter = nullptr;
}

void TSourceViewer::ApplyViewerColours() {
  if (!Viewer) return;
  // There are no IDE highlight settings to take on this platform: the fixed colours apply.
  ApplyFixedTokenColours(*CppHighlighter);
  CopyTokenColours(*CppHighlighter, *PasHighlighter);
  SetViewerBackground(FBackground);
}

void TSourceViewer::SetViewerBackground(const QColor& colour) {
  FBackground = colour;
  if (!Viewer) return;
  Viewer->setPaper(colour);  // the look without a highlighter
  SetLexerBackground(*CppHighlighter, colour);
  SetLexerBackground(*PasHighlighter, colour);
}

void TSourceViewer::FitLineNumbers() {
  if (!Viewer) return;
  // Room for the largest line number and one digit more, in the numbers' own font.
  const int digits = static_cast<int>(QString::number(std::max(1, Viewer->lines())).size());
  Viewer->setMarginWidth(1, QString(digits + 1, u'9'));
}

void TSourceViewer::SetViewerFont(const QFont& font) {
  if (!Viewer) return;
  // The view's own font only counts without a highlighter; with one, its styles carry the
  // font. All tokens share one style: the font without bold.
  const QFont tokenFont = WithoutBold(font);
  Viewer->setFont(font);
  if (CppHighlighter) SetLexerFont(*CppHighlighter, tokenFont);
  if (PasHighlighter) SetLexerFont(*PasHighlighter, tokenFont);
  FitLineNumbers();
}

void TSourceViewer::UseHighlighter(QsciLexer* lexer) {
  if (Viewer->lexer() == lexer) return;
  Viewer->setLexer(lexer);
  // Changing the highlighter resets every style, the gutter's too.
  Viewer->setMarginsBackgroundColor(ClBtnFace());
  Viewer->setMarginsForegroundColor(ClWindowText());
  FitLineNumbers();
  // Sources of this IDE are full of #ifdef blocks for other compilers; they are coloured
  // like the rest, not greyed out as inactive.
  if (lexer == CppHighlighter)
    Viewer->SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "lexer.cpp.track.preprocessor",
                          "0");
}

int TSourceViewer::FileKindOfName(const std::string& path) {
  const std::optional<TFileKind> kind = FileKindOfExtension(ExtractFileName(path));
  return kind ? static_cast<int>(*kind) : fkOtherFile;
}

void TSourceViewer::ShowFile(const std::string& path, int kind) {
  if (MayReplaceText && !MayReplaceText()) return;
  switch (kind) {
    case fkProjectGroup:
    case fkProject:
    case fkPackage:
      ShowPlainFile(path, WithoutBold(ViewerFont("fixedsys")), ClNavy(), ClBtnFace());
      return;
    case fkCppSource:
    case fkHeader:
    case fkPascalSource:
      ShowSourceFile(path);
      return;
    case fkOtherFile:
      // Plain text returns to the window text colour a project file may have left navy.
      ShowPlainFile(path, ViewerFont("Courier"), ClWindowText(), ClInfoBk());
      return;
    default:
      ClearView();
  }
}

void TSourceViewer::ShowPlainFile(const std::string& path, const QFont& font,
                                  const QColor& textColour, const QColor& background) {
  if (!Viewer) return;
  UseHighlighter(nullptr);
  SetViewerFont(font);
  Viewer->setColor(textColour);
  SetViewerBackground(background);
  // The name changes only with the text, so a missing file leaves caption and name as
  // they were.
  if (LoadFile(path)) FileLoaded(path);
}

void TSourceViewer::ShowSourceFile(const std::string& path) {
  if (!Viewer || (MayReplaceText && !MayReplaceText())) return;
  FHost.SetStatusPanelText(1, "Loading " + Quoted(path));
  const bool pascal = LowerCase(ExtractFileExt(ExtractFileName(path))) == ".pas";
  UseHighlighter(pascal ? static_cast<QsciLexer*>(PasHighlighter) : CppHighlighter);
  SetViewerFont(ViewerFont(EditorFontName));
  Viewer->setTabWidth(UsableTabWidth(EditorTabWidth));
  SetViewerBackground(ClInfoBk());
  if (!LoadFile(path)) return;
  FileLoaded(path);
  FHost.SetStatusPanelText(1, "");
}

bool TSourceViewer::LoadFile(const std::string& path) {
  if (!CheckFileExists(path)) return false;
  const TFileReadResult file = ReadFile(path);
  if (!file.Ok) {
    // The old text stays; the user learns why the new one did not come.
    MessageDlg("Cannot read file " + Quoted(path) + ": " + QString::fromStdString(file.Error),
               TMsgDlgType::mtError, mbOK, Viewer);
    return false;
  }
  SetViewerText(file.Bytes);
  return true;
}

void TSourceViewer::FileLoaded(const std::string& path) {
  // The host learns of a file only once its text is in the view.
  if (path == ShownFileName)
    FHost.ShownTextReloaded();
  else
    SetShownFile(path);
}

void TSourceViewer::SetViewerText(const std::string& bytes) {
  // The view holds UTF-8: a file that is valid UTF-8 goes in as it is, any other is decoded
  // from its own code page. The length is passed, so a NUL byte does not cut the text short.
  const bool utf8Text = IsValidUtf8(bytes.data(), bytes.size());
  ShownCodePage = utf8Text ? QByteArray() : LegacyCodePageOf(bytes.data(), bytes.size(), LegacyCodePage);
  const QByteArray utf8 = utf8Text ? QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))
                                   : DecodeCodePage(ShownCodePage, bytes.data(), bytes.size()).toUtf8();
  const bool readOnly = Viewer->isReadOnly();
  Viewer->setReadOnly(false);
  Viewer->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
  Viewer->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<uintptr_t>(utf8.size()),
                        utf8.constData());
  Viewer->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  FitLineNumbers();
  Viewer->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
  Viewer->setReadOnly(readOnly);
}

void TSourceViewer::ShowFolderReadme(const TFileTreeNode* folder) {
  if (!folder) {
    ClearView();
    return;
  }
  const std::string folderPath = folder->GetFullPath();
  // On Windows "readme." names the file "readme": a trailing dot is dropped.
  for (const char* name : {"readme.txt", "readme", "read.me"}) {
    const std::string found = FindFileIgnoringCase(folderPath, name);
    if (!found.empty()) {
      ShowFile(found, fkOtherFile);
      return;
    }
  }
  ClearView();
}

void TSourceViewer::ClearView() {
  if (!Viewer || (MayReplaceText && !MayReplaceText())) return;
  Viewer->setUpdatesEnabled(false);
  Viewer->clear();
  SetViewerFont(ViewerFont("Courier"));
  Viewer->setColor(ClWindowText());
  Viewer->setUpdatesEnabled(true);
  SetViewerBackground(ClBtnFace());
  SetShownFile("");
}

void TSourceViewer::SetShownFile(const std::string& name) {
  if (name == ShownFileName) return;
  ShownFileName = name;
  FHost.ShownFileChanged(name);
}

bool TSourceViewer::CheckFileExists(const std::string& path) {
  if (FileExists(path)) return true;
  MessageDlg("File " + Quoted(path) + " not found!", TMsgDlgType::mtError, mbOK, Viewer);
  return false;
}

int TSourceViewer::TopLine() const { return Viewer ? Viewer->firstVisibleLine() : 0; }

void TSourceViewer::SetTopLine(int line) {
  if (Viewer) Viewer->setFirstVisibleLine(std::max(line, 0));
}

void TSourceViewer::ScrollLineIntoView(int line) {
  if (!HasText()) return;
  const int first = Viewer->firstVisibleLine();
  const int shown = std::max(1, static_cast<int>(Viewer->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)));
  if (line >= first && line < first + shown) return;
  SetTopLine(line - shown / 3);
}

int TSourceViewer::LineCount() const { return HasText() ? Viewer->lines() : 0; }

bool TSourceViewer::HasText() const { return Viewer && Viewer->length() > 0; }

bool TSourceViewer::SelAvail() const { return Viewer && Viewer->hasSelectedText(); }

void TSourceViewer::CopyToClipboard() {
  if (SelAvail()) Viewer->copy();
}

void TSourceViewer::SetBusyCursor(bool busy) {
  if (!Viewer) return;
  // Scintilla sets the text area's cursor itself, so the shape goes through it.
  const int cursor = busy ? QsciScintillaBase::SC_CURSORWAIT : QsciScintillaBase::SC_CURSORNORMAL;
  Viewer->SendScintilla(QsciScintillaBase::SCI_SETCURSOR, cursor);
  Viewer->setEnabled(!busy);
}

bool TSourceViewer::HasHighlighter() const { return Viewer && Viewer->lexer(); }

void TSourceViewer::ApplyEditorFont() {
  if (HasHighlighter()) SetViewerFont(ViewerFont(EditorFontName));
}
