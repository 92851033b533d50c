#include "ActionList.h"

#include <QCoreApplication>
#include <QEvent>

TAction::TAction(const QString& name, const QString& caption, const QString& category,
                 QObject* parent)
    : QAction(caption, parent), Category(category) {
  setObjectName(name);
  connect(this, &QAction::triggered, this, [this] {
    if (OnExecute) OnExecute();
  });
}

void TAction::SetHint(const QString& hint) {
  FHint = hint;
  setToolTip(GetShortHint(hint));
  setStatusTip(GetLongHint(hint));
}

void TAction::Update() {
  if (OnUpdate) setEnabled(OnUpdate());
}

bool TAction::Execute() {
  Update();
  if (!isEnabled()) return false;
  trigger();
  return true;
}

QString GetShortHint(const QString& hint) {
  const qsizetype bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.left(bar);
}

QString GetLongHint(const QString& hint) {
  const qsizetype bar = hint.indexOf('|');
  return bar < 0 ? hint : hint.mid(bar + 1);
}

TActionList::TActionList(QObject* parent) : QObject(parent) {
  FIdleUpdate.setSingleShot(true);
  FIdleUpdate.setInterval(0);
  connect(&FIdleUpdate, &QTimer::timeout, this, &TActionList::Update);
  QCoreApplication::instance()->installEventFilter(this);
}

TActionList::~TActionList() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

TAction* TActionList::Add(const QString& name, const QString& caption, const QString& category) {
  auto* action = new TAction(name, caption, category, this);
  FActions.push_back(action);
  return action;
}

TAction* TActionList::Find(const QString& name) const {
  for (TAction* action : FActions)
    if (action->objectName() == name) return action;
  return nullptr;
}

void TActionList::Update() {
  for (TAction* action : FActions) action->Update();
  if (AfterUpdate) AfterUpdate();
}

bool TActionList::eventFilter(QObject* watched, QEvent* event) {
  // After user input the state the rules read may have changed: update once the loop is idle.
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Show:
      if (!FIdleUpdate.isActive()) FIdleUpdate.start();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
