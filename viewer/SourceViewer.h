#pragma once
// The main window's file view: a read-only QScintilla text view with syntax colouring that
// shows the selected file, a folder's readme, or any file named by its path.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "ReadFileBytes.h"

class QWidget;
class QsciLexer;
class QsciLexerCPP;
class QsciLexerPascal;
class QsciScintilla;
class TFileTreeNode;

// What the viewer asks of the main window.
class IViewerHost {
public:
  virtual ~IViewerHost() = default;
  virtual void SetStatusPanelText(int panel, const QString& text) = 0;  // status bar panel 0 or 1
  virtual void ShownFileChanged(const std::string& name) = 0;  // Label2's caption, bookmark list
  // The shown file was loaded again under the same name: its marks went with the old text.
  virtual void ShownTextReloaded() {}
};

// The kind FileKindOfName gives a file of no known kind (the tree's kinds are 0 to 6).
constexpr int fkOtherFile = 7;

// Looks, by the kind shown: project files (1-3) in the fixed-pitch font, navy on the button
// face; sources (4-6) with a highlighter in the IDE editor's font on the tool-tip colour;
// other files (7) in the fixed-pitch font on the tool-tip colour; the empty view on the
// button face. Operations on the view do nothing until CreateViewer has built it.
class TSourceViewer : public QObject {
  Q_OBJECT
public:
  TSourceViewer(QWidget* panel2, IViewerHost& host, QObject* parent = nullptr);

  // Builds Viewer (object name "Viewer") at the end of panel2's layout; once.
  void CreateViewer();
  void ApplyViewerColours();
  void SetViewerBackground(const QColor& colour);
  QColor ViewerBackground() const { return FBackground; }

  static int FileKindOfName(const std::string& path);
  void ShowFile(const std::string& path, int kind);
  void ShowSourceFile(const std::string& path);
  // The folder's "readme.txt", "readme" or "read.me" (found ignoring case), or the empty view.
  void ShowFolderReadme(const TFileTreeNode* folder);
  void ClearView();
  void SetShownFile(const std::string& name);
  // True when path is a regular file; otherwise shows "File "..." not found!".
  bool CheckFileExists(const std::string& path);

  int TopLine() const;  // 0-based first visible line
  void SetTopLine(int line);
  // A line the program goes to (a hit, an event handler) is shown about a third of the view's
  // height from the top, unless it is in view already.
  void ScrollLineIntoView(int line);
  int LineCount() const;  // 0 for the empty view
  bool HasText() const;   // the view holds at least one line
  bool SelAvail() const;
  void CopyToClipboard();
  // Idle: I-beam cursor and enabled; busy: hourglass and disabled.
  void SetBusyCursor(bool busy);
  bool HasHighlighter() const;
  // After the IDE settings were read again: a shown source takes EditorFontName.
  void ApplyEditorFont();

  // Search and caret, for Find, Find next and the find-in-files hits (SourceViewerSearch.cpp).
  // Texts going in and out are UTF-8 of what the view shows (it holds every file as UTF-8,
  // a Windows-1252 file decoded); a text given in that is no valid UTF-8 is taken as
  // Windows-1252. Lines are 0-based; a column counts the line's text as a QString does
  // (UTF-16 code units: one per character, two for the rare ones beyond U+FFFF), so an index
  // that QString finds in LineText is a column here.
  //
  // Finds text literally (no regular expression) forward from the caret, or from the start
  // of the text with entireScope; matches never span lines and the search does not wrap
  // around. wholeWord: the match is no part of a longer identifier (letters, digits, '_').
  // Found: selects the match with the caret at its end, scrolls it into view, gives true.
  // Otherwise selection and caret stay as they were.
  bool SearchReplace(const std::string& text, bool matchCase, bool wholeWord, bool entireScope);
  std::string SelText() const;
  // A text of the view (UTF-8) in the shown file's own encoding: bytes of its code page when
  // the file was no UTF-8, so a search of the files' bytes finds it there.
  std::string InFileEncoding(const std::string& viewText) const;
  // The other way: bytes of a search text decoded as the shown file's are (UTF-8 when valid,
  // else the file's code page, else the "LegacyCodePage" one).
  QString FromFileEncoding(const std::string& bytes) const;
  // The identifier characters on both sides of the caret; empty when there are none.
  std::string WordAtCaret() const;
  int CaretLine() const;
  // Moves the caret (clamped to the text) and drops the selection.
  void SetCaret(int line, int column);
  std::string LineText(int line) const;  // without its line end; empty outside the text
  // Selects length characters from fromColumn (clamped to the line), caret at the end.
  void SelectInLine(int line, int fromColumn, int length);

  // Edit mode and the text as it would be written (SourceViewerEdit.cpp).
  // Editable: writable on the window colour, Enter typing the line end the text has first;
  // otherwise read-only on the button face.
  void SetEditable(bool editable);
  bool IsModified() const;
  void SetUnmodified();
  // The text in the shown file's own encoding: its UTF-8 as it stands, or the bytes of its
  // code page. False, with the reason, when the code page lacks one of its characters.
  bool EncodedText(std::string& bytes, std::string& error) const;
  int CaretColumn() const;  // 0-based, as SetCaret counts
  std::string TextBytes() const;  // the view's UTF-8, NUL bytes included
  // Asked before the text is replaced by another file's or emptied; false keeps the text.
  std::function<bool()> MayReplaceText;

  QsciScintilla* Viewer = nullptr;
  QsciLexerCPP* CppHighlighter = nullptr;
  QsciLexerPascal* PasHighlighter = nullptr;
  std::string ShownFileName;
  QByteArray ShownCodePage;  // the code page of the shown text; empty when it was UTF-8
  // The code page of a text that is no UTF-8 when detection is unsure ("LegacyCodePage").
  int LegacyCodePage = 1252;
  std::string EditorFontName;  // set by the window from the IDE settings (empty: no IDE)
  int EditorTabWidth = 4;
  // Reads a file to show; replaceable so tests can make a read fail.
  std::function<TFileReadResult(const std::string& path)> ReadFile = [](const std::string& path) {
    return ReadFileBytes(path);
  };

private:
  void UseHighlighter(QsciLexer* lexer);
  void SetViewerFont(const QFont& font);
  void FitLineNumbers();
  void ShowPlainFile(const std::string& path, const QFont& font, const QColor& textColour,
                     const QColor& background);
  bool LoadFile(const std::string& path);
  void FileLoaded(const std::string& path);
  void SetViewerText(const std::string& bytes);
  void ForgetViewer();
  QString LineString(int line) const;
  long PositionOf(int line, int column) const;
  int ColumnOf(long position) const;

  QWidget* FPanel2;
  IViewerHost& FHost;
  QColor FBackground;
};
