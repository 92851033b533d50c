// The viewer's search, caret and selection operations.
//
// QScintilla positions are byte offsets into the view's UTF-8 text; the callers count
// columns in a line's characters. Every conversion goes through the line's text: a column is
// an index into the line as a QString, and its byte offset is the UTF-8 length of the text
// before it. The view holds valid UTF-8 only (see SetViewerText), so both directions agree.
#include <Qsci/qsciscintilla.h>

#include <QStringView>
#include <algorithm>
#include <limits>

#include "CodePage.h"
#include "DisplayText.h"
#include "SourceViewer.h"

namespace {

bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

long Utf8Length(QStringView text) { return static_cast<long>(text.toUtf8().size()); }

// A column never splits a character that takes two code units.
int CharacterColumn(const QString& line, int column) {
  column = std::clamp(column, 0, static_cast<int>(line.size()));
  if (column > 0 && column < line.size() && line[column].isLowSurrogate()) --column;
  return column;
}

// A whole word is no part of a longer identifier: where the match begins or ends with an
// identifier character, the character beyond it must be none.
bool IsWholeWordAt(const QString& line, qsizetype at, qsizetype length) {
  const qsizetype end = at + length;
  const bool openStart = at > 0 && IsIdentChar(line[at]) && IsIdentChar(line[at - 1]);
  const bool openEnd = end < line.size() && IsIdentChar(line[end - 1]) && IsIdentChar(line[end]);
  return !openStart && !openEnd;
}

// The first match of pattern in line at or after from; -1 when none.
qsizetype FindInLine(const QString& line, const QString& pattern, qsizetype from, bool matchCase,
                     bool wholeWord) {
  const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qsizetype at = line.indexOf(pattern, from, sensitivity); at >= 0;
       at = line.indexOf(pattern, at + 1, sensitivity)) {
    if (!wholeWord || IsWholeWordAt(line, at, pattern.size())) return at;
  }
  return -1;
}

}  // namespace

QString TSourceViewer::LineString(int line) const {
  if (!Viewer || line < 0 || line >= LineCount()) return QString();
  const long start = Viewer->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = Viewer->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  if (end <= start) return QString();
  const auto* bytes = reinterpret_cast<const char*>(Viewer->SendScintilla(
      QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return bytes ? QString::fromUtf8(bytes, end - start) : QString();
}

long TSourceViewer::PositionOf(int line, int column) const {
  const QString text = LineString(line);
  const long start = Viewer->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  return start + Utf8Length(QStringView(text).left(CharacterColumn(text, column)));
}

int TSourceViewer::ColumnOf(long position) const {
  const int line =
      static_cast<int>(Viewer->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
  const long start = Viewer->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  if (position <= start) return 0;
  const auto* bytes = reinterpret_cast<const char*>(
      Viewer->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                            static_cast<unsigned long>(start), position - start));
  return bytes ? static_cast<int>(QString::fromUtf8(bytes, position - start).size()) : 0;
}

bool TSourceViewer::SearchReplace(const std::string& text, bool matchCase, bool wholeWord,
                                  bool entireScope) {
  if (!HasText()) return false;
  const QString pattern = FromFileEncoding(text);
  // The search goes line by line, so a text with a line end can never match.
  if (pattern.isEmpty() || pattern.contains(u'\n') || pattern.contains(u'\r')) return false;
  int line = 0;
  int column = 0;
  if (!entireScope) {
    const long caret = Viewer->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    line = static_cast<int>(Viewer->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
    column = ColumnOf(caret);
  }
  for (const int count = LineCount(); line < count; ++line, column = 0) {
    const QString lineText = LineString(line);
    const qsizetype at = FindInLine(lineText, pattern, column, matchCase, wholeWord);
    if (at < 0) continue;
    const long start = Viewer->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) +
                       Utf8Length(QStringView(lineText).left(at));
    const long end = start + Utf8Length(QStringView(lineText).mid(at, pattern.size()));
    ScrollLineIntoView(line);
    Viewer->SendScintilla(QsciScintillaBase::SCI_SETSEL, start, end);
    Viewer->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, start, end);  // sideways only now
    return true;
  }
  return false;
}

std::string TSourceViewer::SelText() const {
  return SelAvail() ? Viewer->selectedText().toStdString() : std::string();
}

std::string TSourceViewer::InFileEncoding(const std::string& viewText) const {
  if (ShownCodePage.isEmpty()) return viewText;
  const QString text = QString::fromUtf8(viewText.data(), static_cast<qsizetype>(viewText.size()));
  // A text of the view came from the file, so its code page holds it.
  return EncodeCodePage(ShownCodePage, text).value_or(viewText);
}

QString TSourceViewer::FromFileEncoding(const std::string& bytes) const {
  if (IsValidUtf8(bytes.data(), bytes.size()))
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const QByteArray codePage = ShownCodePage.isEmpty() ? WindowsCodePageName(LegacyCodePage) : ShownCodePage;
  return DecodeCodePage(codePage, bytes.data(), bytes.size());
}

std::string TSourceViewer::WordAtCaret() const {
  if (!HasText()) return std::string();
  const long caret = Viewer->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const QString lineText = LineString(CaretLine());
  const int column = ColumnOf(caret);
  int start = column;
  while (start > 0 && IsIdentChar(lineText[start - 1])) --start;
  int end = column;
  while (end < lineText.size() && IsIdentChar(lineText[end])) ++end;
  return lineText.mid(start, end - start).toStdString();
}

int TSourceViewer::CaretLine() const {
  if (!Viewer) return 0;
  const long caret = Viewer->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  return static_cast<int>(Viewer->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
}

void TSourceViewer::SetCaret(int line, int column) {
  if (!HasText()) return;
  line = std::clamp(line, 0, LineCount() - 1);
  Viewer->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, PositionOf(line, column));
}

std::string TSourceViewer::LineText(int line) const { return LineString(line).toStdString(); }

void TSourceViewer::SelectInLine(int line, int fromColumn, int length) {
  if (!HasText() || line < 0 || line >= LineCount()) return;
  const int from = std::max(fromColumn, 0);
  const int to = static_cast<int>(std::min<long long>(
      static_cast<long long>(from) + std::max(length, 0), std::numeric_limits<int>::max()));
  const long start = PositionOf(line, from);
  const long end = PositionOf(line, to);
  Viewer->SendScintilla(QsciScintillaBase::SCI_SETSEL, start, end);
}
