#include "ListEscapeFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

void TListEscapeFilter::Watch(QComboBox* box) { box->view()->installEventFilter(this); }

bool TListEscapeFilter::eventFilter(QObject* watched, QEvent* event) {
  // Accepting the override keeps every shortcut off the key, which then goes to the list.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    event->accept();
  return QObject::eventFilter(watched, event);
}
