#pragma once
// One file open in a host editor: a QScintilla view with the C++ or Pascal lexer. The file
// keeps its encoding (UTF-8 when it is valid UTF-8, else its bytes as they are) and its line
// ends when saved.
#include <Qsci/qsciscintilla.h>
#include <string>

class TEditBuffer : public QsciScintilla {
  Q_OBJECT
public:
  explicit TEditBuffer(QWidget* parent = nullptr);

  // False, with the reason, when the file cannot be read.
  bool LoadFile(const std::string& fileName, std::string& error);
  bool SaveFile(std::string& error);
  const std::string& FileName() const { return FFileName; }

  // The caret as the IDE counts it: 1-based row, on-screen column (tabs expanded).
  int Row() const;
  int Column() const;
  bool MoveTo(int row, int column);
  // The character class at the caret: word characters, white space (line ends and the end of
  // the text count as white space).
  bool AtWordCharacter() const;
  bool AtWhiteSpace() const;
  // Moves the caret over characters of the class the low bits of mask name (0 word, 1 other
  // non-blank, 2 white space), rightwards with bit 4, else leftwards.
  bool MoveCursor(int mask);
  // Up to count characters from the caret on.
  std::string Read(int count) const;

private:
  enum class TCharClass { Word, NonWord, White };
  TCharClass ClassAt(long position) const;
  long Position() const;
  void SetPosition(long position);
  std::string FFileName;
  bool FUtf8 = true;
};
