/*
 * Keeps an action's caption, hint and flags and passes accepted changes on to the linked controls
 * and menu items. The links are plain pointers, so both sides must keep them current: Unlink
 * removes a target that goes away first, and the destructor calls ActionGone on those still
 * linked.
 */
#include "VclAction.h"

#include <algorithm>

#include "VclControl.h"
#include "VclMenus.h"
#include "VclNonVisual.h"
#include "VclValues.h"

TVclAction::TVclAction(std::string className, TDraftVForm* owner, TVclComponent*)
    : TVclComponent(std::move(className), owner) {}

TVclAction::~TVclAction() {
  // ActionGone must not call back into Unlink, which would change the vector during this walk.
  for (TVclControl* control : FControls) control->ActionGone();
  for (TVclMenuItem* item : FItems) item->ActionGone();
}

void TVclAction::Execute() {
  if (OnExecute) OnExecute(*this);
}

void TVclAction::Link(TVclControl& control) { FControls.push_back(&control); }
void TVclAction::Unlink(TVclControl& control) {
  // Removes every entry for the control, so one Unlink undoes repeated links, and an unknown
  // control changes nothing.
  FControls.erase(std::remove(FControls.begin(), FControls.end(), &control), FControls.end());
}
void TVclAction::Link(TVclMenuItem& item) { FItems.push_back(&item); }
void TVclAction::Unlink(TVclMenuItem& item) { FItems.erase(std::remove(FItems.begin(), FItems.end(), &item), FItems.end()); }

void TVclAction::Changed() {
  for (TVclControl* control : FControls) control->ActionChanged();
  for (TVclMenuItem* item : FItems) item->ActionChanged();
}

bool TVclAction::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Caption" || name == "Hint") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    (name == "Caption" ? FCaption : FHint) = *text;
    Changed();
    return true;
  }
  // Enabled or Checked with a value that is not Boolean falls through to the base class, which
  // refuses it.
  std::optional<bool> flag = BooleanOf(value);
  if ((name == "Enabled" || name == "Checked") && flag) {
    (name == "Enabled" ? FEnabled : FChecked) = *flag;
    Changed();
    return true;
  }
  if (name == "Category" || name == "ShortCut" || name == "ImageIndex" || name == "Visible" ||
      name == "HelpContext" || name == "GroupIndex")
    return true;
  return TVclComponent::ApplyProperty(name, value);
}

TVclActionList::TVclActionList(std::string className, TDraftVForm* owner, TVclComponent*)
    : TVclComponent(std::move(className), owner) {}

bool TVclActionList::ApplyProperty(const std::string& name, const TValue& value) {
  return TVclComponent::ApplyProperty(name, value);
}

bool TVclActionList::ApplyReference(const std::string& name, TVclComponent* component) {
  // Null is accepted, as is an image list; another component is refused.
  return name == "Images" && (!component || dynamic_cast<TVclImageList*>(component));
}
