#pragma once
// The VCL's hot-key field: shows a shortcut as text and takes the next key pressed in it as
// the new shortcut. A key without modifier, or with Shift alone, is completed with the
// field's invalid-keys modifier (Alt, as the VCL's default). Backspace alone clears it.
#include <QLineEdit>

#include "ShortCut.h"

class THotKey : public QLineEdit {
  Q_OBJECT
public:
  explicit THotKey(QWidget* parent = nullptr);
  TShortCut HotKey() const { return FHotKey; }
  void SetHotKey(TShortCut shortCut);
  // What a key pressed gives: the code with Alt added where the rule above asks for it.
  static TShortCut CompleteKey(TShortCut pressed);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  TShortCut FHotKey = 0;
};
