#include "ViewerBookmarks.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "SourceViewer.h"

namespace {

// Bookmark n uses marker n; Scintilla keeps 25 to 31 for folding.
constexpr int FirstMarker = 0;

// A small tag with the bookmark's digit, as the gutter shows it.
QImage MarkImage(int number) {
  QImage image(14, 14, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0, 0, 128));
  painter.setBrush(QColor(255, 255, 204));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
  return image;
}

// The digit row's keys on X11 and Wayland (evdev codes + 8): 1 to 9, then 0.
int DigitOfScanCode(quint32 code) {
  if (code >= 10 && code <= 18) return static_cast<int>(code) - 9;
  if (code == 19) return 0;
  return -1;
}

// What Shift gives the digit row on a US keyboard, for platforms that report no scan code.
int DigitOfShiftedSymbol(int key) {
  static const int symbols[] = {Qt::Key_ParenRight, Qt::Key_Exclam,      Qt::Key_At,
                                Qt::Key_NumberSign, Qt::Key_Dollar,      Qt::Key_Percent,
                                Qt::Key_AsciiCircum, Qt::Key_Ampersand,  Qt::Key_Asterisk,
                                Qt::Key_ParenLeft};
  const auto at = std::find(std::begin(symbols), std::end(symbols), key);
  return at == std::end(symbols) ? -1 : static_cast<int>(at - std::begin(symbols));
}

}  // namespace

TViewerBookmarks::TViewerBookmarks(TSourceViewer& viewer, QObject* parent)
    : QObject(parent), FViewer(viewer), FView(viewer.Viewer) {
  FHandles.fill(-1);
  if (!FView) return;
  for (int number = 0; number < BookmarkNumbers; ++number)
    FView->markerDefine(MarkImage(number), FirstMarker + number);
  // Keys reach the view, or its viewport when that holds the focus.
  FView->installEventFilter(this);
  FView->viewport()->installEventFilter(this);
}

int TViewerBookmarks::MarkLine(int number) const {
  if (!FView || FHandles[number] < 0) return 0;
  // A handle whose line went with the text (a new file was loaded) gives -1.
  const int line = FView->markerLine(FHandles[number]);
  return line < 0 ? 0 : FromViewerLine(line);
}

std::vector<TBookmarkMark> TViewerBookmarks::Marks() const {
  std::vector<TBookmarkMark> marks;
  for (int number = 0; number < BookmarkNumbers; ++number)
    if (const int line = MarkLine(number)) marks.push_back({number, line});
  return marks;
}

void TViewerBookmarks::RemoveMarker(int number) {
  if (FHandles[number] >= 0) FView->markerDeleteHandle(FHandles[number]);
  FHandles[number] = -1;
}

bool TViewerBookmarks::SetBookMark(int number, int line) {
  if (!FView || number < 0 || number >= BookmarkNumbers) return false;
  if (line < 1 || line > std::max(1, FView->lines())) return false;
  if (const int oldLine = MarkLine(number); oldLine == line) {
    return true;
  } else if (oldLine != 0) {
    ClearBookMark(number);  // the bookmark moves: its old line is no longer marked
  }
  // Another mark on this line gives way without a clear event: the line stays bookmarked.
  for (int other = 0; other < BookmarkNumbers; ++other)
    if (MarkLine(other) == line) RemoveMarker(other);
  FHandles[number] = FView->markerAdd(ToViewerLine(line), FirstMarker + number);
  if (FHandles[number] < 0) return false;
  if (OnPlaceBookmark) OnPlaceBookmark({number, line});
  return true;
}

void TViewerBookmarks::ClearBookMark(int number) {
  if (!FView || number < 0 || number >= BookmarkNumbers) return;
  const int line = MarkLine(number);
  RemoveMarker(number);
  if (line != 0 && OnClearBookmark) OnClearBookmark({number, line});
}

void TViewerBookmarks::ClearAllBookMarks() {
  if (!FView) return;
  for (int number = 0; number < BookmarkNumbers; ++number) RemoveMarker(number);
}

std::string TViewerBookmarks::LineTextStart(int line, int maxChars) const {
  const QString text = QString::fromStdString(FViewer.LineText(ToViewerLine(line)));
  return FViewer.InFileEncoding(text.left(maxChars).toStdString());
}

int TViewerBookmarks::CaretLine() const { return FromViewerLine(FViewer.CaretLine()); }

void TViewerBookmarks::SetCaretLine(int line) { FViewer.SetCaret(ToViewerLine(line), 0); }

void TViewerBookmarks::SetTopLine(int line) { FViewer.SetTopLine(ToViewerLine(line)); }

int TViewerBookmarks::LinesInWindow() const {
  return FView ? static_cast<int>(FView->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)) : 0;
}

int TViewerBookmarks::BookmarkKeyNumber(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                           Qt::MetaModifier);
  if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
    return -1;
  if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) return event.key() - Qt::Key_0;
  // Layouts whose digit row gives symbols (with Shift, or without it as on AZERTY).
  if (const int digit = DigitOfScanCode(event.nativeScanCode()); digit >= 0) return digit;
  return (modifiers & Qt::ShiftModifier) ? DigitOfShiftedSymbol(event.key()) : -1;
}

void TViewerBookmarks::ToggleAtCaret(int number) {
  const int caret = CaretLine();
  if (MarkLine(number) == caret)
    ClearBookMark(number);
  else
    SetBookMark(number, caret);
}

void TViewerBookmarks::GoTo(int number) {
  if (const int line = MarkLine(number)) {
    SetCaretLine(line);
    FView->ensureLineVisible(ToViewerLine(line));
  }
}

bool TViewerBookmarks::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  if ((watched != FView && watched != FView->viewport()) ||
      (!press && event->type() != QEvent::ShortcutOverride))
    return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const int number = BookmarkKeyNumber(*key);
  if (number < 0) return false;
  if (!press) {
    event->accept();  // the key goes to the view, not to a shortcut of the window
    return true;
  }
  if (key->modifiers() & Qt::ShiftModifier)
    ToggleAtCaret(number);
  else
    GoTo(number);
  return true;
}
