/*
 * Translates shortcuts between the 16-bit code, Qt's key sequence and text, with the code as the
 * middle form. The low byte goes through QtKeyOf, VirtualKeyOf or KeyText, while the modifier bits
 * are carried over one by one. Letters, digits, function keys and keypad digits are worked out
 * from ranges; other keys come from KeyNames, which the three helpers share, so that one row
 * serves every direction.
 */
#include "ShortCut.h"

#include <array>

namespace {

// Keypad tells apart keys that share a Qt code: Qt::Key_Minus is 0xBD on the main block and 0x6D
// on the keypad.
struct TKeyName {
  int VirtualKey;
  int QtKey;
  bool Keypad;
  const char* Text;
};

// Keys other than letters, digits and function keys; names as the VCL writes them.
constexpr std::array<TKeyName, 31> KeyNames{{
    {0x08, Qt::Key_Backspace, false, "BkSp"}, {0x09, Qt::Key_Tab, false, "Tab"},
    {0x0D, Qt::Key_Return, false, "Enter"},   {0x1B, Qt::Key_Escape, false, "Esc"},
    {0x20, Qt::Key_Space, false, "Space"},    {0x21, Qt::Key_PageUp, false, "PgUp"},
    {0x22, Qt::Key_PageDown, false, "PgDn"},  {0x23, Qt::Key_End, false, "End"},
    {0x24, Qt::Key_Home, false, "Home"},      {0x25, Qt::Key_Left, false, "Left"},
    {0x26, Qt::Key_Up, false, "Up"},          {0x27, Qt::Key_Right, false, "Right"},
    {0x28, Qt::Key_Down, false, "Down"},      {0x2D, Qt::Key_Insert, false, "Ins"},
    {0x2E, Qt::Key_Delete, false, "Del"},     {0x6A, Qt::Key_Asterisk, true, "Num *"},
    {0x6B, Qt::Key_Plus, true, "Num +"},      {0x6D, Qt::Key_Minus, true, "Num -"},
    {0x6E, Qt::Key_Period, true, "Num Del"},  {0x6F, Qt::Key_Slash, true, "Num /"},
    {0xBA, Qt::Key_Semicolon, false, ";"},    {0xBB, Qt::Key_Equal, false, "="},
    {0xBC, Qt::Key_Comma, false, ","},        {0xBD, Qt::Key_Minus, false, "-"},
    {0xBE, Qt::Key_Period, false, "."},       {0xBF, Qt::Key_Slash, false, "/"},
    {0xC0, Qt::Key_QuoteLeft, false, "`"},    {0xDB, Qt::Key_BracketLeft, false, "["},
    {0xDC, Qt::Key_Backslash, false, "\\"},   {0xDD, Qt::Key_BracketRight, false, "]"},
    {0xDE, Qt::Key_Apostrophe, false, "'"},
}};

// The Qt key (with the keypad flag) of a virtual key; false when there is none.
bool QtKeyOf(int virtualKey, int& qtKey, bool& keypad) {
  keypad = false;
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    qtKey = virtualKey;  // Qt's letter and digit keys are their ASCII codes
    return true;
  }
  if (virtualKey >= 0x70 && virtualKey <= 0x87) {  // F1 to F24
    // 0x74 gives Qt::Key_F1 + 4, which is F5.
    qtKey = Qt::Key_F1 + (virtualKey - 0x70);
    return true;
  }
  if (virtualKey >= 0x60 && virtualKey <= 0x69) {  // Num 0 to Num 9
    qtKey = Qt::Key_0 + (virtualKey - 0x60);
    keypad = true;
    return true;
  }
  for (const TKeyName& name : KeyNames)
    if (name.VirtualKey == virtualKey) {
      qtKey = name.QtKey;
      keypad = name.Keypad;
      return true;
    }
  return false;
}

int VirtualKeyOf(int qtKey, bool keypad) {
  // Must come before the plain digits: Qt::Key_7 is 0x67 with the keypad flag and 0x37 without it.
  if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
  if (qtKey >= 'A' && qtKey <= 'Z') return qtKey;
  if (qtKey >= '0' && qtKey <= '9') return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
  // Qt has separate codes for the keypad's Enter and for Shift+Tab. Both share the main key's
  // virtual key, so the way back gives Return and Tab.
  if (qtKey == Qt::Key_Enter) return 0x0D;
  if (qtKey == Qt::Key_Backtab) return 0x09;
  // Qt::Key_Left with the keypad flag matches no row here; the second pass without the flag finds
  // 0x25. That pass cannot recurse again.
  for (const TKeyName& name : KeyNames)
    if (name.QtKey == qtKey && name.Keypad == keypad) return name.VirtualKey;
  // A keypad key without a keypad meaning of its own is the main key.
  if (keypad) return VirtualKeyOf(qtKey, false);
  return 0;
}

QString KeyText(int virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    return QString(QChar(virtualKey));
  // Subtracting 0x6F makes the numbers start at 1: 0x70 is F1 and 0x87 is F24.
  if (virtualKey >= 0x70 && virtualKey <= 0x87) return QString("F%1").arg(virtualKey - 0x6F);
  if (virtualKey >= 0x60 && virtualKey <= 0x69) return QString("Num %1").arg(virtualKey - 0x60);
  for (const TKeyName& name : KeyNames)
    if (name.VirtualKey == virtualKey) return name.Text;
  return QString();
}

}  // namespace

QKeySequence ShortCutToKeySequence(TShortCut shortCut) {
  int qtKey = 0;
  bool keypad = false;
  if (shortCut == 0 || !QtKeyOf(shortCut & 0xFF, qtKey, keypad)) return QKeySequence();
  Qt::KeyboardModifiers modifiers;
  if (shortCut & scShift) modifiers |= Qt::ShiftModifier;
  if (shortCut & scCtrl) modifiers |= Qt::ControlModifier;
  if (shortCut & scAlt) modifiers |= Qt::AltModifier;
  // Without this flag the way back would fail for "Num +": Qt::Key_Plus has only a keypad row, so
  // KeySequenceToShortCut would return 0.
  if (keypad) modifiers |= Qt::KeypadModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKey)));
}

TShortCut KeySequenceToShortCut(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return 0;
  const QKeyCombination key = sequence[0];
  const int virtualKey = VirtualKeyOf(key.key(), key.keyboardModifiers() & Qt::KeypadModifier);
  if (virtualKey == 0) return 0;
  // Only Shift, Ctrl and Alt have a bit in the code; Meta is dropped. Ctrl+F5 gives 0x4000 | 0x74
  // = 0x4074.
  TShortCut shortCut = static_cast<TShortCut>(virtualKey);
  if (key.keyboardModifiers() & Qt::ShiftModifier) shortCut |= scShift;
  if (key.keyboardModifiers() & Qt::ControlModifier) shortCut |= scCtrl;
  if (key.keyboardModifiers() & Qt::AltModifier) shortCut |= scAlt;
  return shortCut;
}

QString ShortCutToText(TShortCut shortCut) {
  const QString key = KeyText(shortCut & 0xFF);
  // A key without a name gives no text at all, not a bare "Ctrl+".
  if (key.isEmpty()) return QString();
  QString text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + key;
}

TShortCut TextToShortCut(const QString& text) {
  QString rest = text;
  TShortCut modifiers = 0;
  // Modifiers may come in any order: "alt+ctrl+f5" gives 0x8000 | 0x4000 | 0x74 = 0xC074, which
  // ShortCutToText writes as "Ctrl+Alt+F5".
  for (;;) {
    if (rest.startsWith("Shift+", Qt::CaseInsensitive)) {
      modifiers |= scShift;
      rest.remove(0, 6);
    } else if (rest.startsWith("Ctrl+", Qt::CaseInsensitive)) {
      modifiers |= scCtrl;
      rest.remove(0, 5);
    } else if (rest.startsWith("Alt+", Qt::CaseInsensitive)) {
      modifiers |= scAlt;
      rest.remove(0, 4);
    } else {
      break;
    }
  }
  // An empty rest would equal the empty text of the first nameless key, so "Ctrl+" would come out
  // as 0x4001.
  if (rest.isEmpty()) return 0;
  // Trying KeyText on each code keeps reading and writing in step without a second table.
  for (int virtualKey = 1; virtualKey < 0x100; ++virtualKey)
    if (KeyText(virtualKey).compare(rest, Qt::CaseInsensitive) == 0)
      return static_cast<TShortCut>(modifiers | virtualKey);
  return 0;
}
