/*
 * Watches the events of the whole application and turns user input into idle update requests to
 * the attached lists. Each instance remembers the one that was current before it and puts it back
 * at its end. The application object must exist before an instance is made.
 */
#include "IdleUpdates.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "ActionList.h"

namespace {
// Set and read on the window thread only.
QPointer<TIdleUpdates> CurrentUpdates;
int InstanceCount = 0;
}  // namespace

TIdleUpdates::TIdleUpdates() : FPrevious(CurrentUpdates) {
  CurrentUpdates = this;
  ++InstanceCount;
  QCoreApplication::instance()->installEventFilter(this);
}

TIdleUpdates::~TIdleUpdates() {
  // The application may already be gone when the owner ends.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  --InstanceCount;
  if (CurrentUpdates == this) CurrentUpdates = FPrevious;
}

TIdleUpdates* TIdleUpdates::Current() { return CurrentUpdates; }

int TIdleUpdates::Instances() { return InstanceCount; }

void TIdleUpdates::Attach(TActionList* list) {
  if (std::find(FLists.begin(), FLists.end(), list) == FLists.end()) FLists.push_back(list);
}

void TIdleUpdates::Detach(TActionList* list) {
  // The lists are held as plain pointers, so each must be detached before it is freed.
  FLists.erase(std::remove(FLists.begin(), FLists.end(), list), FLists.end());
}

bool TIdleUpdates::eventFilter(QObject* watched, QEvent* event) {
  // After user input the state the rules read may have changed: update once the loop is idle.
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Show:
      for (TActionList* list : FLists) list->UpdateWhenIdle();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
