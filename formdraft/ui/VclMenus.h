#pragma once
// TMainMenu, TPopupMenu and TMenuItem: a menu's items become QActions; the window shows its
// main menu in a menu bar. Choosing an item runs its linked action (the item's own click
// event is recorded, not bound).
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

#include "VclComponent.h"

class TVclAction;
class TVclImageList;
class TVclMenuItem;

class TVclMenu : public TVclComponent {
public:
  TVclMenu(std::string className, TDraftVForm* owner, TVclComponent* parent);
  ~TVclMenu() override;
  const std::vector<TVclMenuItem*>& Items() const { return FItems; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override { return name == "Images"; }
  bool ApplyReference(const std::string& name, TVclComponent* component) override;

private:
  friend class TVclMenuItem;
  std::vector<TVclMenuItem*> FItems;
  TVclImageList* FImages = nullptr;  // used while loading only (by the items' Loaded)
};

class TVclMainMenu : public TVclMenu {
public:
  using TVclMenu::TVclMenu;
};

class TVclPopupMenu : public TVclMenu {
public:
  using TVclMenu::TVclMenu;
};

class TVclMenuItem : public TVclComponent {
public:
  TVclMenuItem(std::string className, TDraftVForm* owner, TVclComponent* parent);
  ~TVclMenuItem() override;

  QAction* MenuAction() const { return FAction.get(); }
  const std::vector<TVclMenuItem*>& Items() const { return FItems; }
  TVclAction* Action() const { return FLinkedAction; }
  void ActionChanged();
  void ActionGone() { FLinkedAction = nullptr; }
  // The item shows image ImageIndex of its menu's image list.
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override { return name == "Action"; }
  bool ApplyReference(const std::string& name, TVclComponent* component) override;

private:
  friend class TVclMenu;
  void AddItem(TVclMenuItem& item);
  void RemoveItem(TVclMenuItem& item);

  std::unique_ptr<QAction> FAction;
  std::unique_ptr<QMenu> FSubMenu;
  std::vector<TVclMenuItem*> FItems;
  TVclMenuItem* FParentItem = nullptr;
  TVclMenu* FParentMenu = nullptr;
  TVclAction* FLinkedAction = nullptr;
  int FImageIndex = -1;
};
