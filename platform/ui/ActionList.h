#pragma once
// The VCL's action list on Qt: each command is a QAction with a category, an image index, a
// hint "short|long" (short as tool tip, long as status tip) and an enabling rule. The rules
// run when the event loop goes idle after user input (through the current TIdleUpdates, when
// the list is made while one lives), and whenever Update() is called.
#include <QAction>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class TIdleUpdates;

class TAction : public QAction {
  Q_OBJECT
public:
  TAction(const QString& name, const QString& caption, const QString& category, QObject* parent);

  QString Category;
  int ImageIndex = -1;
  // The full hint as designed ("short|long", or a single text used for both).
  void SetHint(const QString& hint);
  QString Hint() const { return FHint; }

  // Gives the enabled state; no rule means always enabled.
  std::function<bool()> OnUpdate;
  std::function<void()> OnExecute;

  void Update();
  // Runs OnExecute when the action is enabled, as a click or shortcut would.
  bool Execute();

private:
  QString FHint;
};

// The short part of a hint (before "|"), and the long part (after it, or the whole hint).
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);

class TActionList : public QObject {
  Q_OBJECT
public:
  explicit TActionList(QObject* parent = nullptr);
  ~TActionList() override;

  TAction* Add(const QString& name, const QString& caption, const QString& category);
  TAction* Find(const QString& name) const;
  const std::vector<TAction*>& Actions() const { return FActions; }

  // Runs every enabling rule now, then AfterUpdate.
  void Update();
  // Runs after each Update (for rules that span several actions).
  std::function<void()> AfterUpdate;
  // Runs Update once the event loop is idle (after user input).
  void UpdateWhenIdle();

private:
  std::vector<TAction*> FActions;
  QTimer FIdleUpdate;
  QPointer<TIdleUpdates> FIdleUpdates;
};
