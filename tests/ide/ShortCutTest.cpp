/*
 * Converts shortcut codes to texts and Qt key sequences and back, then checks which keys the hot
 * key control completes with Alt. A code is a key number in the low byte plus 0x2000 for Shift,
 * 0x4000 for Ctrl and 0x8000 for Alt.
 */
#include <gtest/gtest.h>

#include "HotKey.h"
#include "ShortCut.h"

TEST(ShortCut, CodesTextsAndKeySequences) {
  struct TCase {
    TShortCut Code;
    const char* Text;
    QKeySequence Sequence;
  };
  // Each row must hold in all four directions. 16491 is 0x4000 + 0x6B; keypad keys carry Qt's
  // keypad modifier, which tells them from the same characters on the main keys.
  const TCase cases[] = {
      {32880, "Alt+F1", QKeySequence(Qt::ALT | Qt::Key_F1)},
      {16491, "Ctrl+Num +", QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))},
      {0x4000 | 'N', "Ctrl+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {0x2000 | 0x4000 | 'F', "Shift+Ctrl+F", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F)},
      {0x8000 | 0x49, "Alt+I", QKeySequence(Qt::ALT | Qt::Key_I)},
      {0x4000 | 0x2D, "Ctrl+Ins", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {0x72, "F3", QKeySequence(Qt::Key_F3)},
      {0x8000 | 0x60, "Alt+Num 0", QKeySequence(QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_0))},
      {0x4000 | 0xBD, "Ctrl+-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ShortCutToText(c.Code), c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Code);
    EXPECT_EQ(ShortCutToKeySequence(c.Code), c.Sequence);
    EXPECT_EQ(KeySequenceToShortCut(c.Sequence), c.Code);
  }
}

TEST(ShortCut, NoneAndUnknown) {
  EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
  EXPECT_TRUE(ShortCutToText(0).isEmpty());
  EXPECT_EQ(KeySequenceToShortCut(QKeySequence()), 0);
  // A modifier without a key gives 0, not a code holding the modifier bit alone.
  EXPECT_EQ(TextToShortCut("Alt+"), 0);
  EXPECT_EQ(TextToShortCut("Hyper+Q"), 0);
  EXPECT_TRUE(ShortCutToKeySequence(0x8000 | 0xFF).isEmpty()) << "no key for virtual key 255";
  EXPECT_EQ(TextToShortCut("alt+f1"), 32880) << "names ignore case";
}

// Shift+A, 0x2041, becomes 0xA041, while a key with Ctrl or Alt stays as pressed. Zero stays zero,
// so an empty field does not turn into a bare Alt.
TEST(HotKey, KeysWithoutModifierOrWithShiftAloneGetAlt) {
  const std::pair<TShortCut, TShortCut> cases[] = {
      {'A', 0x8000 | 'A'},
      {0x2000 | 'A', 0x2000 | 0x8000 | 'A'},
      {0x4000 | 'A', 0x4000 | 'A'},
      {0x8000 | 0x70, 0x8000 | 0x70},
      {0x2000 | 0x4000 | 'B', 0x2000 | 0x4000 | 'B'},
      {0, 0},
  };
  for (const auto& [pressed, taken] : cases) EXPECT_EQ(THotKey::CompleteKey(pressed), taken) << pressed;
}
