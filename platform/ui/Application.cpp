/*
 * Finds windows and child objects by name through Qt's own object tree, and holds the single
 * application object, which is created on the first call of Application().
 */
#include "Application.h"

#include <QApplication>
#include <QWidget>

QWidget* TApplication::ActiveForm() const { return QApplication::activeWindow(); }

QWidget* TApplication::FindComponent(const QString& name) const {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name) return window;
  return nullptr;
}

TApplication& Application() {
  static TApplication application;
  return application;
}

QObject* FindChildComponent(QObject* owner, const QString& name) {
  return owner ? owner->findChild<QObject*>(name) : nullptr;
}
