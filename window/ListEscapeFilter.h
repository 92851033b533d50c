#pragma once
// Gives Esc to an open combo box list before the window's Esc shortcut: the list closes, and
// only an Esc with no list open closes the window. (The window's shortcut would otherwise see
// the key first, after the list had already closed on it.)
#include <QObject>

class QComboBox;

class TListEscapeFilter : public QObject {
public:
  using QObject::QObject;
  // Installs the filter on the box's list.
  void Watch(QComboBox* box);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
