#include "VclComponent.h"

#include <cctype>

#include "DraftVForm.h"
#include "VclValues.h"

bool IsValidComponentName(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const bool letter = std::isalpha(c) || c == '_' || c >= 0x80;
    if (!letter && !(i > 0 && std::isdigit(c))) return false;
  }
  return true;
}

TVclComponent::TVclComponent(std::string className, TDraftVForm* owner)
    : FClassName(std::move(className)), FOwner(owner) {}

TVclComponent::~TVclComponent() {
  if (FOwner) FOwner->ComponentDestroyed(*this);
}

bool TVclComponent::SetName(const std::string& name) {
  if (!IsValidComponentName(name)) return false;
  if (FOwner && !name.empty()) {
    TComponentLike* existing = FOwner->FindComponent(name);
    if (existing && existing != this) return false;
  }
  if (FOwner) FOwner->ComponentRenamed(*this, FName, name);
  FName = name;
  NameChanged();
  return true;
}

TComponentLike* TVclComponent::FindComponent(const std::string&) { return nullptr; }

void TVclComponent::Free() {
  if (FOwner) FOwner->DestroyComponent(*this);
}

// Every "On..." property is an event: its binding is recorded whether or not the class has
// that event, so the draft lists every binding of the form.
TPropertyKind TVclComponent::PropertyKind(const std::string& name) {
  if (name.size() > 2 && name.compare(0, 2, "On") == 0 && name.find('.') == std::string::npos) return pkMethod;
  if (IsReferenceProperty(name)) return pkComponent;
  return pkValue;
}

bool TVclComponent::SetProperty(const std::string& name, const TValue& value) { return ApplyProperty(name, value); }

bool TVclComponent::SetMethodProperty(const std::string& name, const TMethodRef& method) {
  if (method.Name.empty())
    FEventHandlers.erase(name);
  else
    FEventHandlers[name] = method.Name;
  return true;
}

bool TVclComponent::SetReferenceProperty(const std::string& name, TComponentLike* component) {
  if (!component) return ApplyReference(name, nullptr);
  auto* target = dynamic_cast<TVclComponent*>(component);
  // A draft control stands for a class nobody knows: no real property may point at it.
  if (!target || target->ClassName() == "TCDraftControl") return false;
  return ApplyReference(name, target);
}

bool TVclComponent::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Tag") {
    std::optional<std::int64_t> tag = IntegerOf(value);
    if (!tag) return false;
    FTag = *tag;
    return true;
  }
  // The design position of a non-visual component: kept by the designer only.
  return (name == "Left" || name == "Top") && value.IsInteger();
}

bool TVclComponent::IsReferenceProperty(const std::string&) const { return false; }
bool TVclComponent::ApplyReference(const std::string&, TVclComponent*) { return false; }
