/*
 * Turns key presses into shortcut codes and shows their text. keyPressEvent first sorts out bare
 * modifiers, plain dialog keys and Backspace, then converts and completes the rest. SetHotKey
 * stores a code as given, without completing it.
 */
#include "HotKey.h"

#include <QKeyEvent>

THotKey::THotKey(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void THotKey::SetHotKey(TShortCut shortCut) {
  FHotKey = shortCut;
  setText(shortCut == 0 ? "None" : ShortCutToText(shortCut));
}

TShortCut THotKey::CompleteKey(TShortCut pressed) {
  if ((pressed & 0xFF) == 0) return 0;
  const TShortCut modifiers = pressed & (scShift | scCtrl | scAlt);
  // Plain A (0x41) becomes Alt+A (0x8041) and Shift+A (0x2041) becomes 0xA041, while Ctrl+A
  // (0x4041) stays.
  if (modifiers == 0 || modifiers == scShift) pressed |= scAlt;
  return pressed;
}

void THotKey::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
      key == Qt::Key_Meta || key == Qt::Key_AltGr) {
    event->accept();
    return;
  }
  // Tab and Esc keep their dialog meaning.
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
       key == Qt::Key_Return || key == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
    SetHotKey(0);
    event->accept();
    return;
  }
  const TShortCut pressed =
      KeySequenceToShortCut(QKeySequence(QKeyCombination(event->modifiers(), Qt::Key(key))));
  // A key that has no code leaves the present shortcut in place.
  if (pressed != 0) SetHotKey(CompleteKey(pressed));
  event->accept();
}
