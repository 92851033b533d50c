/*
 * Keeps a file's text in a Scintilla view and lets the caret be queried and moved. LoadFile
 * settles how bytes map to text, and FUtf8 remembers the decision so that SaveFile and Read encode
 * the text the same way. The caret methods work on Scintilla positions, which are byte offsets;
 * Row, Column and MoveTo convert them to and from 1-based numbers, and ClassAt decides what
 * MoveCursor skips.
 */
#include "EditBuffer.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <QFileInfo>
#include <cstring>

#include "AtomicFile.h"
#include "FileSystem.h"

namespace {

constexpr std::size_t MaxEditedFileSize = 256u << 20;

// Invalid sequences decode to U+FFFD, so the round trip gives other bytes: a lone E9 comes back as
// EF BF BD and the file is not taken as UTF-8.
bool ValidUtf8(const std::string& bytes) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  return QString::fromUtf8(data).toUtf8() == data;
}

bool IsPascal(const std::string& fileName) {
  const QString suffix = QFileInfo(QString::fromStdString(fileName)).suffix().toLower();
  return suffix == "pas" || suffix == "dpr" || suffix == "dpk";
}

}  // namespace

TEditBuffer::TEditBuffer(QWidget* parent) : QsciScintilla(parent) {
  setMarginLineNumbers(0, true);
  setMarginWidth(0, "00000");
  setTabWidth(8);
}

bool TEditBuffer::LoadFile(const std::string& fileName, std::string& error) {
  TRegularFileRead read = ReadRegularFile(fileName, MaxEditedFileSize);
  // A failed read returns before anything is changed, so the buffer keeps its old name and text.
  if (read.Fault != TReadFault::rfNone) {
    error = "Cannot read file " + fileName +
            (read.Error ? std::string(": ") + std::strerror(read.Error) : std::string());
    return false;
  }
  const std::string& bytes = read.Bytes;
  FFileName = fileName;
  FUtf8 = ValidUtf8(bytes);
  // Must precede setText, which converts the string by the encoding set here.
  setUtf8(FUtf8);
  // The bytes of a file in a legacy code page reach the editor one to one, and go back so.
  setText(FUtf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), bytes.size()));
  // One CRLF anywhere makes new lines end in CRLF; line ends already in the text are not
  // converted.
  const bool crlf = bytes.find("\r\n") != std::string::npos;
  setEolMode(crlf ? EolWindows : EolUnix);
  // A reload replaces the lexer: the old one goes.
  QsciLexer* old = lexer();
  if (IsPascal(fileName))
    setLexer(new QsciLexerPascal(this));
  else
    setLexer(new QsciLexerCPP(this));
  delete old;
  setModified(false);
  return true;
}

bool TEditBuffer::SaveFile(std::string& error) {
  const QString content = text();
  const QByteArray bytes = FUtf8 ? content.toUtf8() : content.toLatin1();
  // When the write fails the buffer stays marked as modified.
  if (!ReplaceFileContents(FFileName, bytes.toStdString(), error)) return false;
  setModified(false);
  return true;
}

long TEditBuffer::Position() const {
  return const_cast<TEditBuffer*>(this)->SendScintilla(SCI_GETCURRENTPOS);
}

void TEditBuffer::SetPosition(long position) {
  SendScintilla(SCI_GOTOPOS, position);
}

int TEditBuffer::Row() const {
  return static_cast<int>(const_cast<TEditBuffer*>(this)->SendScintilla(SCI_LINEFROMPOSITION, Position())) + 1;
}

// With a tab width of 8, a caret just after one leading tab is in column 9.
int TEditBuffer::Column() const {
  return static_cast<int>(const_cast<TEditBuffer*>(this)->SendScintilla(SCI_GETCOLUMN, Position())) + 1;
}

bool TEditBuffer::MoveTo(int row, int column) {
  if (row < 1 || column < 1 || row > lines()) return false;
  // A column beyond the end of the row puts the caret at the row's end.
  SetPosition(SendScintilla(SCI_FINDCOLUMN, row - 1, column - 1));
  return true;
}

TEditBuffer::TCharClass TEditBuffer::ClassAt(long position) const {
  auto* self = const_cast<TEditBuffer*>(this);
  if (position < 0 || position >= self->SendScintilla(SCI_GETLENGTH)) return TCharClass::White;
  // The cast keeps bytes from 0x80 up from being negative; they count as word characters, so the
  // bytes of a non-ASCII UTF-8 letter stay within its word.
  const int ch = static_cast<unsigned char>(self->SendScintilla(SCI_GETCHARAT, position));
  if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') return TCharClass::White;
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
      ch == '_' || ch >= 0x80)
    return TCharClass::Word;
  return TCharClass::NonWord;
}

bool TEditBuffer::AtWordCharacter() const { return ClassAt(Position()) == TCharClass::Word; }
bool TEditBuffer::AtWhiteSpace() const { return ClassAt(Position()) == TCharClass::White; }

// In "foo bar" with the caret at 0, mask 0x10 moves to 3 and 0x12 from there to 4; mask 0 from the
// end, 7, goes back to 4.
bool TEditBuffer::MoveCursor(int mask) {
  const TCharClass skip = (mask & 3) == 0 ? TCharClass::Word
                          : (mask & 3) == 1 ? TCharClass::NonWord
                                            : TCharClass::White;
  const long length = SendScintilla(SCI_GETLENGTH);
  long position = Position();
  if (mask & 0x10) {
    // The end of the text classes as white space, so the length test is what ends a rightward skip
    // over trailing blanks.
    while (position < length && ClassAt(position) == skip)
      position = SendScintilla(SCI_POSITIONAFTER, position);
  } else {
    // Leftwards the caret ends on the first character of the run it skipped.
    while (position > 0) {
      const long before = SendScintilla(SCI_POSITIONBEFORE, position);
      if (ClassAt(before) != skip) break;
      position = before;
    }
  }
  SetPosition(position);
  return true;
}

std::string TEditBuffer::Read(int count) const {
  auto* self = const_cast<TEditBuffer*>(this);
  const long start = Position();
  long end = start;
  const long length = self->SendScintilla(SCI_GETLENGTH);
  for (int i = 0; i < count && end < length; ++i) end = self->SendScintilla(SCI_POSITIONAFTER, end);
  const QString all = text();
  // start and end are byte offsets in the editor's encoding, so the text is encoded the same way
  // before it is cut.
  const QByteArray bytes = FUtf8 ? all.toUtf8() : all.toLatin1();
  return bytes.mid(start, end - start).toStdString();
}
