/*
 * Turns the properties of single-line and multi-line edit fields into settings of a QLineEdit and
 * a QPlainTextEdit. Each ApplyProperty converts the value first, then answers true when the
 * property is taken or deliberately ignored, and false when the value doesn't fit; names it
 * doesn't know go on to the base class. The text itself travels as the caption, which
 * CaptionChanged copies into the widget.
 */
#include "VclEdits.h"

#include "VclValues.h"

TVclEdit::TVclEdit(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QLineEdit) {
  SetParentColorDefault(false);
}

void TVclEdit::CaptionChanged() { Edit()->setText(Caption()); }

bool TVclEdit::ApplyProperty(const std::string& name, const TValue& value) {
  std::optional<bool> flag = BooleanOf(value);
  // A ReadOnly that isn't a boolean falls past this test and is left to the base class to judge.
  if (name == "ReadOnly" && flag) return Edit()->setReadOnly(*flag), true;
  if (name == "MaxLength") {
    std::optional<std::int64_t> length = IntegerOf(value);
    if (!length || *length < 0) return false;
    // Zero means no limit, so Qt's own maximum of 32767 stays; a larger number is accepted but
    // changes nothing. Only a negative or non-integer value is refused.
    if (*length > 0 && *length < 32768) Edit()->setMaxLength(static_cast<int>(*length));
    return true;
  }
  if (name == "PasswordChar") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    // An empty string or a lone NUL character means plain text. Any other text switches to
    // password mode, where Qt's style picks the mask character, not the file.
    Edit()->setEchoMode(text->isEmpty() || *text == QString(QChar(0)) ? QLineEdit::Normal : QLineEdit::Password);
    return true;
  }
  if (name == "BorderStyle") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    Edit()->setFrame(!SameText(*ident, "bsNone"));
    return true;
  }
  if (name == "EditMask" || name == "TabOrder" || name == "AutoSize" || name == "CharCase" || name == "AutoSelect")
    return true;
  return TVclControl::ApplyProperty(name, value);
}

TVclMemo::TVclMemo(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QPlainTextEdit) {
  SetParentColorDefault(false);
  Memo()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TVclMemo::CaptionChanged() { Memo()->setPlainText(Caption()); }

bool TVclMemo::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Lines.Strings") {
    std::optional<QStringList> lines = StringsOf(value, MaxDraftItems);
    if (!lines) return false;
    // The lines are kept as the caption, joined by line feeds and cut to MaxDraftMemoText, so
    // Caption() returns the shortened text too.
    SetCaption(lines->join('\n').left(MaxDraftMemoText));
    return true;
  }
  std::optional<bool> flag = BooleanOf(value);
  if (name == "ReadOnly" && flag) return Memo()->setReadOnly(*flag), true;
  if (name == "WordWrap" && flag) {
    Memo()->setLineWrapMode(*flag ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    return true;
  }
  if (name == "ScrollBars") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    const bool vertical = SameText(*ident, "ssVertical") || SameText(*ident, "ssBoth");
    const bool horizontal = SameText(*ident, "ssHorizontal") || SameText(*ident, "ssBoth");
    // Both policies are set together: ssVertical turns the vertical bar on and the horizontal one
    // off, and a name matching none of the three turns both off. Without the property, Qt's
    // show-when-needed default remains.
    Memo()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Memo()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return true;
  }
  if (name == "BorderStyle") return ApplyFrameBorderStyle(*Memo(), value);
  if (name == "TabOrder" || name == "MaxLength" || name == "WantReturns" || name == "WantTabs" ||
      name == "Alignment" || name == "PlainText")
    return true;
  return TVclControl::ApplyProperty(name, value);
}
