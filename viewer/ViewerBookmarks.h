#pragma once
// The viewer's ten numbered bookmarks on QScintilla markers, each drawn with its digit in the
// gutter. From the keyboard, Ctrl+Shift+digit sets that bookmark on the caret line (moving it
// from another line, clearing it on its own line) and Ctrl+digit goes to it.
//
// The bookmark list counts lines from 1, QScintilla from 0: ToViewerLine and FromViewerLine
// are the one place where they meet.
#include <QObject>
#include <array>

#include "BookmarkEditor.h"

class QKeyEvent;
class QsciScintilla;
class TSourceViewer;

class TViewerBookmarks : public QObject, public IBookmarkEditor {
  Q_OBJECT
public:
  // viewer must have built its view (CreateViewer).
  explicit TViewerBookmarks(TSourceViewer& viewer, QObject* parent = nullptr);

  std::vector<TBookmarkMark> Marks() const override;
  bool SetBookMark(int number, int line) override;
  void ClearBookMark(int number) override;
  void ClearAllBookMarks() override;
  std::string LineTextStart(int line, int maxChars) const override;
  int CaretLine() const override;
  void SetCaretLine(int line) override;
  void SetTopLine(int line) override;
  int LinesInWindow() const override;

  // The bookmark number of a key that sets or goes to a bookmark; -1 for any other key.
  // The digit row counts whatever symbol the layout gives it with Shift.
  static int BookmarkKeyNumber(const QKeyEvent& event);

  static int ToViewerLine(int line) { return line - 1; }
  static int FromViewerLine(int line) { return line + 1; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  int MarkLine(int number) const;  // one-based; 0 when the mark is not set
  void RemoveMarker(int number);
  void ToggleAtCaret(int number);
  void GoTo(int number);

  TSourceViewer& FViewer;
  QsciScintilla* FView;
  std::array<int, BookmarkNumbers> FHandles;  // QScintilla's marker handles; -1: not set
};
