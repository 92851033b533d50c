#include "WordAtPosition.h"

namespace {

// Moves the position to the word's start, reads the word and leaves the position after it.
std::string ReadWordFrom(IOTAEditPosition& position) {
  if (position.IsWordCharacter()) position.MoveCursor(mmSkipWord);  // back to the word's start
  if (position.IsWhiteSpace()) position.MoveCursor(mmSkipWhite | mmSkipRight);
  if (position.IsWhiteSpace()) return std::string();
  if (!position.IsWordCharacter()) position.MoveCursor(mmSkipNonWord | mmSkipRight);
  if (!position.IsWordCharacter()) return std::string();
  const int start = position.GetColumn();
  position.MoveCursor(mmSkipWord | mmSkipRight);
  const int end = position.GetColumn();
  position.Move(position.GetRow(), start);
  return position.Read(end - start);
}

}  // namespace

std::string WordAtPosition(IOTAEditPosition& position) {
  const int row = position.GetRow();
  const int column = position.GetColumn();
  std::string word;
  try {
    word = ReadWordFrom(position);
  } catch (...) {
    position.Move(row, column);
    throw;
  }
  position.Move(row, column);
  return word;
}
