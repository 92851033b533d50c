#include "ViewerStyles.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <vector>

#include "SysUtils.h"

QColor ClBtnFace() { return QApplication::palette().color(QPalette::Button); }
QColor ClInfoBk() { return QApplication::palette().color(QPalette::ToolTipBase); }
QColor ClWindow() { return QApplication::palette().color(QPalette::Base); }
QColor ClWindowText() { return QApplication::palette().color(QPalette::Text); }
QColor ClNavy() { return QColor(0, 0, 128); }
QColor ClRed() { return QColor(255, 0, 0); }
QColor ClGray() { return QColor(128, 128, 128); }

QFont ViewerFont(const std::string& name) {
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (name.empty() || SameText(name, "fixedsys") || SameText(name, "Courier")) return fixed;
  QFont font(QString::fromStdString(name));
  font.setPointSizeF(fixed.pointSizeF());
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

QFont WithoutBold(QFont font) {
  font.setBold(false);
  return font;
}

namespace {

// The token classes of the fixed colour table and the QScintilla styles that stand for each. Style 0 (whitespace and stray characters) counts as identifier text, so no character
// is ever drawn in the background colour. Comment styles include the documentation comments
// and task markers; the string class takes every string and character literal form; the
// lexer's secondary keywords (the C++Builder extensions) are keywords. The Pascal column
// lists the styles that receive the C++ colour; classes without Pascal styles are not copied.
// Pascal compiler directives ({$...}) are coloured as comments, as Delphi's own highlighter
// shows them, and an unclosed Pascal string stays a string. "Assembler" has no C++ style:
// its colour comes from this table.
struct TTokenClass {
  QColor Colour;
  std::vector<int> CppStyles;
  std::vector<int> PascalStyles;
};

const std::vector<TTokenClass>& TokenClasses() {
  using C = QsciLexerCPP;
  using P = QsciLexerPascal;
  static const std::vector<TTokenClass> classes = {
      {QColor(0, 0, 128), {}, {P::Asm}},  // assembler
      {QColor(128, 128, 128),             // comment
       {C::Comment, C::CommentLine, C::CommentDoc, C::CommentLineDoc, C::CommentDocKeyword,
        C::CommentDocKeywordError, C::PreProcessorComment, C::PreProcessorCommentLineDoc,
        C::TaskMarker},
       {P::Comment, P::CommentParenthesis, P::CommentLine, P::PreProcessor,
        P::PreProcessorParenthesis}},
      {QColor(0, 128, 0), {C::PreProcessor}, {}},                                // directive
      {QColor(0, 0, 0), {C::Default, C::Identifier}, {P::Default, P::Identifier}},  // identifier
      {QColor(255, 0, 0), {C::UnclosedString}, {}},                              // invalid
      {QColor(0, 128, 128), {C::Keyword, C::KeywordSet2, C::GlobalClass}, {P::Keyword}},  // key
      {QColor(0, 128, 0), {C::Number, C::UUID, C::UserLiteral}, {P::Number, P::HexNumber}},
      {QColor(128, 0, 128),  // string
       {C::DoubleQuotedString, C::SingleQuotedString, C::VerbatimString, C::RawString,
        C::TripleQuotedVerbatimString, C::HashQuotedString, C::Regex, C::EscapeSequence},
       {P::SingleQuotedString, P::Character, P::UnclosedString}},
      {QColor(0, 0, 128), {C::Operator}, {P::Operator}},  // symbol
  };
  return classes;
}

}  // namespace

void ApplyFixedTokenColours(QsciLexerCPP& cpp) {
  for (const TTokenClass& token : TokenClasses())
    for (int style : token.CppStyles) cpp.setColor(token.Colour, style);
}

void CopyTokenColours(const QsciLexerCPP& cpp, QsciLexerPascal& pascal) {
  for (const TTokenClass& token : TokenClasses()) {
    const QColor colour = token.CppStyles.empty() ? token.Colour : cpp.color(token.CppStyles[0]);
    for (int style : token.PascalStyles) pascal.setColor(colour, style);
  }
}

void SetLexerBackground(QsciLexer& lexer, const QColor& colour) {
  lexer.setPaper(colour, -1);
  lexer.setDefaultPaper(colour);
}

void SetLexerFont(QsciLexer& lexer, const QFont& font) {
  lexer.setFont(font, -1);
  lexer.setDefaultFont(font);
}
