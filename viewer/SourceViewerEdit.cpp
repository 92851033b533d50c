// The viewer's edit mode, and its text as bytes to write back.
#include <Qsci/qsciscintilla.h>

#include "CodePage.h"
#include "SourceViewer.h"
#include "ViewerStyles.h"

namespace {

// The line end a text uses first; a text without one types the platform's.
int EolModeOf(const std::string& text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string::npos || text[at] == '\n') return QsciScintillaBase::SC_EOL_LF;
  return at + 1 < text.size() && text[at + 1] == '\n' ? QsciScintillaBase::SC_EOL_CRLF
                                                       : QsciScintillaBase::SC_EOL_CR;
}

// Where a text holds a character the code page lacks: the character and its line.
std::string UnencodableReason(const QString& text, const QByteArray& codePage) {
  int line = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') ++line;
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    if (!EncodeCodePage(codePage, character)) {
      const QString code = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
      return QString("the code page %1 cannot hold the character \"%2\" (U+%3) in line %4")
          .arg(QString::fromLatin1(codePage), character, code)
          .arg(line)
          .toStdString();
    }
    i += length - 1;
  }
  return "the code page " + codePage.toStdString() + " cannot hold the text";
}

}  // namespace

void TSourceViewer::SetEditable(bool editable) {
  if (!Viewer) return;
  Viewer->setReadOnly(!editable);
  SetViewerBackground(editable ? ClWindow() : ClBtnFace());
  if (!editable) return;
  Viewer->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, EolModeOf(TextBytes()));
  Viewer->SendScintilla(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1UL);  // pasted lines too
}

bool TSourceViewer::IsModified() const { return Viewer && Viewer->isModified(); }

void TSourceViewer::SetUnmodified() {
  if (Viewer) Viewer->setModified(false);
}

std::string TSourceViewer::TextBytes() const {
  if (!Viewer) return std::string();
  // The document's own bytes, NULs included (text() would end at the first).
  const long length = Viewer->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const auto* bytes = reinterpret_cast<const char*>(
      Viewer->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  return bytes && length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

bool TSourceViewer::EncodedText(std::string& bytes, std::string& error) const {
  bytes = TextBytes();
  if (ShownCodePage.isEmpty()) return true;
  const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (std::optional<std::string> encoded = EncodeCodePage(ShownCodePage, text)) {
    bytes = std::move(*encoded);
    return true;
  }
  error = UnencodableReason(text, ShownCodePage);
  bytes.clear();
  return false;
}

int TSourceViewer::CaretColumn() const {
  if (!Viewer) return 0;
  return ColumnOf(Viewer->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}
