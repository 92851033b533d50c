/*
 * Keeps a tree of items and mirrors each change of it in Qt's menus. ShownAction picks the entry
 * for an item: its submenu's first, then the action set on it, then one of its own. A change of
 * that choice must therefore take the old entry out before the new one goes in.
 */
#include "MenuItem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

TMenuItem::TMenuItem(const QString& name, const QString& caption) : FCaption(caption) {
  setObjectName(name);
}

TMenuItem::~TMenuItem() {
  // Each child deleted below calls Remove on this item in the same way, which shortens FItems and
  // ends the loop.
  if (FParent) FParent->Remove(this);
  while (!FItems.empty()) delete FItems.back();
  delete FOwnAction;
  delete FSubMenu;
}

QString TMenuItem::Caption() const { return FAction ? FAction->text() : FCaption; }

void TMenuItem::SetCaption(const QString& caption) {
  FCaption = caption;
  if (FOwnAction) {
    FOwnAction->setText(caption);
    FOwnAction->setSeparator(caption == "-");
  }
  if (FSubMenu) FSubMenu->setTitle(caption);
}

void TMenuItem::SetAction(QAction* action) {
  const int index = FParent ? FParent->IndexOf(this) : -1;
  // Must run before FAction changes, or ShownAction would no longer name the entry now in the
  // menu.
  if (FParent) FParent->Container()->removeAction(ShownAction());
  FAction = action;
  if (FParent) ShowAt(index);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto found = std::find(FItems.begin(), FItems.end(), item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

QWidget* TMenuItem::Container() {
  if (!FSubMenu) {
    FSubMenu = new QMenu(FCaption);
    FSubMenu->setObjectName(objectName());
    // A shown submenu replaces the plain entry in the parent.
    if (FParent) {
      const int index = FParent->IndexOf(this);
      // FSubMenu is already set, so ShownAction would give the submenu's entry; the plain one is
      // named directly.
      FParent->Container()->removeAction(FOwnAction ? FOwnAction : FAction.data());
      ShowAt(index);
    }
  }
  return FSubMenu;
}

QAction* TMenuItem::ShownAction() {
  if (FSubMenu) return FSubMenu->menuAction();
  if (FAction) return FAction;
  if (!FOwnAction) {
    FOwnAction = new QAction(FCaption);
    FOwnAction->setSeparator(FCaption == "-");
  }
  return FOwnAction;
}

void TMenuItem::ShowAt(int index) {
  QWidget* container = FParent->Container();
  // A main menu has no container once its bar is gone.
  if (!container) return;
  TMenuItem* next = index + 1 < FParent->Count() ? FParent->Items(index + 1) : nullptr;
  container->insertAction(next ? next->ShownAction() : nullptr, ShownAction());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item == this) return;
  if (item->FParent) item->FParent->Remove(item);
  // Clamped after the item left its old parent, which may be this one: with a, b, c, Insert(3, a)
  // clamps to 2 and gives b, c, a.
  index = std::clamp(index, 0, Count());
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  item->ShowAt(index);
}

void TMenuItem::Remove(TMenuItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return;
  if (QWidget* container = Container()) container->removeAction(item->ShownAction());
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
}

TMainMenu::TMainMenu(QMenuBar* bar, const QString& name) : TMenuItem(name), FBar(bar) {}

QWidget* TMainMenu::Container() { return FBar; }

TMenuItem* FindMenuItem(TMenuItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->Name() == name) return item;
  for (int i = 0; i < item->Count(); ++i)
    if (TMenuItem* found = FindMenuItem(item->Items(i), name)) return found;
  return nullptr;
}

QString MenuItemPath(const TMenuItem* item) {
  QString path;
  // The root has no parent, so its caption stays out of the path.
  for (; item && item->Parent(); item = item->Parent()) {
    QString caption = item->Caption();
    caption.remove('&');
    path = path.isEmpty() ? caption : caption + " > " + path;
  }
  return path;
}
