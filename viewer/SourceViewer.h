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
  int LineCount() const;  // 0 for the empty view
  bool HasText() const;   // the view holds at least one line
  bool SelAvail() const;
  void CopyToClipboard();
  // Idle: I-beam cursor and enabled; busy: hourglass and disabled.
  void SetBusyCursor(bool busy);
  bool HasHighlighter() const;
  // After the IDE settings were read again: a shown source takes EditorFontName.
  void ApplyEditorFont();

  QsciScintilla* Viewer = nullptr;
  QsciLexerCPP* CppHighlighter = nullptr;
  QsciLexerPascal* PasHighlighter = nullptr;
  std::string ShownFileName;
  std::string EditorFontName;  // set by the window from the IDE settings (empty: no IDE)
  int EditorTabWidth = 4;
  // Reads a file to show; replaceable so tests can make a read fail.
  std::function<TFileReadResult(const std::string& path)> ReadFile = [](const std::string& path) {
    return ReadFileBytes(path);
  };

private:
  void UseHighlighter(QsciLexer* lexer);
  void SetViewerFont(const QFont& font);
  void ShowPlainFile(const std::string& path, const QFont& font, const QColor& textColour,
                     const QColor& background);
  bool LoadFile(const std::string& path);
  void SetViewerText(const std::string& bytes);
  void ForgetViewer();

  QWidget* FPanel2;
  IViewerHost& FHost;
  QColor FBackground;
};
