#pragma once
// The viewer's look: the system colours it names, its fonts and the fixed token colours of
// its two highlighters.
#include <QColor>
#include <QFont>
#include <string>

class QsciLexer;
class QsciLexerCPP;
class QsciLexerPascal;

// The VCL's system colours, taken from the application palette's roles.
QColor ClBtnFace();     // Button
QColor ClInfoBk();      // ToolTipBase
QColor ClWindow();      // Base
QColor ClWindowText();  // Text
// Fixed colours.
QColor ClNavy();
QColor ClRed();
QColor ClGray();

// The font shown for a font name. "fixedsys", "Courier" and no name at all stand for the
// system's fixed-pitch font (those Windows fonts do not exist here); any other name is asked
// for at the fixed-pitch font's size, falling back to a fixed-pitch face when it is missing.
QFont ViewerFont(const std::string& name);
QFont WithoutBold(QFont font);

// Gives the C++ highlighter the fixed colour of each token class.
void ApplyFixedTokenColours(QsciLexerCPP& cpp);
// Copies the colours of the token classes the Pascal highlighter shares with the C++ one.
void CopyTokenColours(const QsciLexerCPP& cpp, QsciLexerPascal& pascal);
// Background of every style of a highlighter, and of the area below the text.
void SetLexerBackground(QsciLexer& lexer, const QColor& colour);
// One font for every style of a highlighter: tokens differ only in colour.
void SetLexerFont(QsciLexer& lexer, const QFont& font);
