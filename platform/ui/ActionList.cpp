/*
 * Ties named commands to QAction: a trigger runs OnExecute, and OnUpdate decides the enabled
 * state. A list is the parent of the actions it adds and refreshes them together in Update,
 * followed by AfterUpdate. It attaches itself to the current TIdleUpdates when there is one, and
 * UpdateWhenIdle puts a refresh off to the event loop.
 */
#include "ActionList.h"

#include "IdleUpdates.h"

TAction::TAction(const QString& name, const QString& caption, const QString& category,
                 QObject* parent)
    : QAction(caption, parent), Category(category) {
  setObjectName(name);
  // OnExecute is read at each trigger, so it can be set after construction.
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
  // The rule runs first so that a stale enabled state cannot decide.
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
  FIdleUpdates = TIdleUpdates::Current();
  if (FIdleUpdates) FIdleUpdates->Attach(this);
}

TActionList::~TActionList() {
  // The QPointer is null if the updater was destroyed before the list.
  if (FIdleUpdates) FIdleUpdates->Detach(this);
}

void TActionList::UpdateWhenIdle() {
  // Requests made while the timer is pending collapse into one Update.
  if (!FIdleUpdate.isActive()) FIdleUpdate.start();
}

TAction* TActionList::Add(const QString& name, const QString& caption, const QString& category) {
  auto* action = new TAction(name, caption, category, this);
  FActions.push_back(action);
  // An action freed by its maker (an expert's) leaves the list.
  connect(action, &QObject::destroyed, this, [this, action] {
    std::erase(FActions, action);
  });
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
