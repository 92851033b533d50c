/*
 * Builds the menu tree of a draft form out of Qt actions. An item enters itself in its parent item
 * or menu while it is constructed, and the first child gives the parent a submenu. The links
 * between menus, items and linked actions are plain pointers in both directions, so each
 * destructor clears the pointers that others hold to it. A linked action passes its caption and
 * enabled state to the item, and triggering the item executes that action. Icons wait for Loaded,
 * when the root menu's image list is looked up.
 */
#include "VclMenus.h"

#include <algorithm>

#include "VclAction.h"
#include "VclNonVisual.h"
#include "VclValues.h"

TVclMenu::TVclMenu(std::string className, TDraftVForm* owner, TVclComponent*)
    : TVclComponent(std::move(className), owner) {}

TVclMenu::~TVclMenu() {
  // An item may outlive its menu; without this its destructor would erase itself from a list that
  // no longer exists.
  for (TVclMenuItem* item : FItems) item->FParentMenu = nullptr;
}

bool TVclMenu::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "AutoHotkeys" || name == "AutoPopup" || name == "Alignment" || name == "BiDiMode") return true;
  return TVclComponent::ApplyProperty(name, value);
}

bool TVclMenu::ApplyReference(const std::string& name, TVclComponent* component) {
  return name == "Images" && TakeImageList(component, FImages);
}

TVclMenuItem::TVclMenuItem(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclComponent(std::move(className), owner), FAction(std::make_unique<QAction>()) {
  // A parent that is neither an item nor a menu leaves both pointers null, and the item belongs to
  // no menu.
  if ((FParentItem = dynamic_cast<TVclMenuItem*>(parent)))
    FParentItem->AddItem(*this);
  else if ((FParentMenu = dynamic_cast<TVclMenu*>(parent)))
    FParentMenu->FItems.push_back(this);
  // The link is read when the action fires, not when it is connected, so ApplyReference can change
  // or clear it without reconnecting.
  QObject::connect(FAction.get(), &QAction::triggered, [this] {
    if (FLinkedAction) FLinkedAction->Execute();
  });
}

TVclMenuItem::~TVclMenuItem() {
  if (FLinkedAction) FLinkedAction->Unlink(*this);
  for (TVclMenuItem* item : FItems) item->FParentItem = nullptr;
  if (FParentItem) FParentItem->RemoveItem(*this);
  if (FParentMenu) {
    auto& siblings = FParentMenu->FItems;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TVclMenuItem::AddItem(TVclMenuItem& item) {
  // The submenu is made only for the first child, so an item without children stays a plain entry.
  if (!FSubMenu) {
    FSubMenu = std::make_unique<QMenu>();
    FAction->setMenu(FSubMenu.get());
  }
  FItems.push_back(&item);
  // Past MaxDraftMenuItems a child is still kept in FItems but gets no entry in the Qt menu.
  if (FSubMenu->actions().size() < MaxDraftMenuItems) FSubMenu->addAction(item.FAction.get());
}

void TVclMenuItem::RemoveItem(TVclMenuItem& item) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), &item), FItems.end());
  if (FSubMenu) FSubMenu->removeAction(item.FAction.get());
}

void TVclMenuItem::ActionChanged() {
  if (!FLinkedAction) return;
  // An empty caption in the linked action leaves the item's own text in place, while the enabled
  // state is copied regardless.
  if (!FLinkedAction->Caption().isEmpty()) FAction->setText(FLinkedAction->Caption());
  FAction->setEnabled(FLinkedAction->Enabled());
}

bool TVclMenuItem::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Caption") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    // Set on every caption, so a later text other than a lone dash turns a separator back into a
    // normal entry.
    FAction->setSeparator(*text == "-");
    FAction->setText(*text);
    return true;
  }
  std::optional<bool> flag = BooleanOf(value);
  if (name == "Checked" && flag) {
    FAction->setCheckable(true);
    FAction->setChecked(*flag);
    return true;
  }
  if (name == "Enabled" && flag) return FAction->setEnabled(*flag), true;
  if (name == "Visible" && flag) return FAction->setVisible(*flag), true;
  if (name == "Hint") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    FAction->setStatusTip(*text);
    return true;
  }
  if (name == "ImageIndex") {
    std::optional<std::int64_t> index = IntegerOf(value);
    if (!index) return false;
    // Clamped before narrowing to int: -7 becomes -1, which names no image.
    FImageIndex = static_cast<int>(std::clamp<std::int64_t>(*index, -1, MaxDraftItems));
    return true;
  }
  if (name == "ShortCut" || name == "GroupIndex" || name == "RadioItem" ||
      name == "Break" || name == "Default" || name == "AutoCheck")
    return true;
  return TVclComponent::ApplyProperty(name, value);
}

void TVclMenuItem::Loaded() {
  // Only the outermost item knows the menu, so a nested item climbs to it to find the image list.
  // An index without an image gives a null icon.
  const TVclMenuItem* top = this;
  while (top->FParentItem) top = top->FParentItem;
  if (top->FParentMenu && top->FParentMenu->FImages) FAction->setIcon(top->FParentMenu->FImages->Icon(FImageIndex));
}

bool TVclMenuItem::ApplyReference(const std::string& name, TVclComponent* component) {
  if (name != "Action") return false;
  auto* action = dynamic_cast<TVclAction*>(component);
  // A null component is accepted and clears the link; a component of another class is refused and
  // the old link stays.
  if (component && !action) return false;
  if (FLinkedAction) FLinkedAction->Unlink(*this);
  FLinkedAction = action;
  if (FLinkedAction) {
    FLinkedAction->Link(*this);
    ActionChanged();
  }
  return true;
}
