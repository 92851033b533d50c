#pragma once
// One application-wide event filter for the action lists of a package (or a host): after user
// input it asks every attached list to run its enabling rules once the event loop is idle.
// Its life is its owner's; while it lives it is the current one, which new action lists join,
// and its end removes the filter, so nothing of a package stays in the application's filters.
#include <QObject>
#include <QPointer>
#include <vector>

class TActionList;

class TIdleUpdates : public QObject {
  Q_OBJECT
public:
  // Becomes the current one; the one it replaces comes back at its end.
  TIdleUpdates();
  ~TIdleUpdates() override;

  static TIdleUpdates* Current();

  void Attach(TActionList* list);
  void Detach(TActionList* list);
  std::size_t AttachedCount() const { return FLists.size(); }
  // How many exist in the process (each one filter of the application).
  static int Instances();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::vector<TActionList*> FLists;
  QPointer<TIdleUpdates> FPrevious;
};
