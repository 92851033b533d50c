#pragma once
// The VCL's menu item tree on Qt: every item has a component name and a place among its
// parent's items; the root (TMainMenu) shows its items on a QMenuBar, an item with items shows
// them on its own QMenu. An item shows its action when it has one (caption, shortcut, image
// and enabling come from the action), else its own caption; "-" makes a separator.
// Freeing an item takes it out of its parent's menu; a parent frees its items with itself.
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include <QMenuBar>

class QAction;
class QMenu;
class QWidget;

class TMenuItem : public QObject {
  Q_OBJECT
public:
  explicit TMenuItem(const QString& name = QString(), const QString& caption = QString());
  ~TMenuItem() override;

  QString Name() const { return objectName(); }
  QString Caption() const;
  void SetCaption(const QString& caption);
  bool IsSeparator() const { return FCaption == "-" && !FAction; }

  // The item shows the action (not owned) in place of its own caption.
  void SetAction(QAction* action);
  QAction* Action() const { return FAction; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return FParent; }
  // Takes ownership; index is clamped to 0..Count().
  void Insert(int index, TMenuItem* item);
  void Add(TMenuItem* item) { Insert(Count(), item); }
  // Gives up ownership; the item leaves the menu.
  void Remove(TMenuItem* item);

  // The menu widget showing this item's items (made when first needed).
  virtual QWidget* Container();
  // The entry shown for this item in its parent's container.
  QAction* ShownAction();

private:
  void ShowAt(int index);
  QString FCaption;
  QPointer<QAction> FAction;
  QAction* FOwnAction = nullptr;  // its own caption or separator
  QMenu* FSubMenu = nullptr;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};

class TMainMenu : public TMenuItem {
  Q_OBJECT
public:
  // Shows the items on bar (not owned).
  explicit TMainMenu(QMenuBar* bar, const QString& name = "MainMenu1");
  QWidget* Container() override;
  QMenuBar* Bar() const { return FBar; }

private:
  QPointer<QMenuBar> FBar;
};

// Depth first, in menu order: the item named name (exact case), or null.
TMenuItem* FindMenuItem(TMenuItem* item, const QString& name);
// The item's path of captions without "&" ("File > Reopen"), for listings.
QString MenuItemPath(const TMenuItem* item);
