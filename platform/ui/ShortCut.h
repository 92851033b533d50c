#pragma once
// The VCL's 16-bit shortcut codes: the virtual-key code in the low byte, Shift 0x2000, Ctrl
// 0x4000, Alt 0x8000 ("Alt+F1" is 32880, "Ctrl+Num +" 16491). Stored settings keep this code;
// Qt sees a key sequence. Both ways, and the VCL's texts.
#include <QKeySequence>
#include <QString>
#include <cstdint>

using TShortCut = std::uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// The key sequence of a code; empty for 0 and for a virtual key Qt has no key for.
QKeySequence ShortCutToKeySequence(TShortCut shortCut);
// The code of a sequence's first key; 0 for an empty sequence or a key with no virtual key.
TShortCut KeySequenceToShortCut(const QKeySequence& sequence);
// The VCL's text: modifiers "Shift+", "Ctrl+", "Alt+" in that order, then the key ("F1",
// "Num +", "A", "PgUp"); empty for 0.
QString ShortCutToText(TShortCut shortCut);
// The code of such a text (modifier names ignore case); 0 when the text names no key.
TShortCut TextToShortCut(const QString& text);
