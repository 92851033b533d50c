/*
 * Implements the interfaces the reader works through with plain containers that a test can inspect
 * afterwards. TTestClass creates a TTestComponent and hands it to the owner, whose Owned list
 * keeps it alive, while Parent just records the nesting. PropertyKind sorts a property by its
 * name, and each kind but pkNone has its own method to store or fetch it. Classes and components
 * hold the log by reference, and a component its class too, so both must outlive it.
 */
#pragma once
// A small component model for the reader's tests: components that keep what they are given,
// owned by the root, with per-class refused properties and a shared log of what happened.
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ComponentLike.h"

class TTestItem : public TPersistentLike {
public:
  TPropertyKind PropertyKind(const std::string& name) override {
    // Bad gives the tests an item property that does not exist. Control is the one reference,
    // which is why SetReferenceProperty can ignore the name.
    return name == "Bad" ? pkNone : name == "Control" ? pkComponent : pkValue;
  }
  bool SetProperty(const std::string& name, const TValue& value) override {
    Values[name] = value;
    return true;
  }
  bool SetReferenceProperty(const std::string&, TComponentLike* component) override {
    Control = component;
    return true;
  }
  std::map<std::string, TValue> Values;
  TComponentLike* Control = nullptr;
};

class TTestCollection : public TCollectionLike {
public:
  void Clear() override {
    Items.clear();
    Indexes.clear();
    // Counts the calls and is not reset, so a test can tell one clear from two.
    ++Clears;
  }
  // Indexes runs parallel to Items, with nullopt for an item stored without an index. The returned
  // pointer stays valid while Items grows, until Clear destroys the item.
  TPersistentLike* AddItem(std::optional<std::int32_t> orderIndex) override {
    Indexes.push_back(orderIndex);
    Items.push_back(std::make_unique<TTestItem>());
    return Items.back().get();
  }
  std::vector<std::unique_ptr<TTestItem>> Items;
  std::vector<std::optional<std::int32_t>> Indexes;
  int Clears = 0;
};

class TTestClass;

class TTestComponent : public TComponentLike {
public:
  TTestComponent(const TTestClass& componentClass, TTestComponent* owner, TTestComponent* parent,
                 std::vector<std::string>& log)
      : Parent(parent), FClass(componentClass), FOwner(owner), FLog(log) {}

  std::string ClassName() const override;
  std::string Name() const override { return FName; }
  bool SetName(const std::string& name) override;
  TComponentLike* FindComponent(const std::string& name) override;
  // The component's own address serves as a non-null result that a test can recognise.
  void* MethodAddress(const std::string& name) override { return KnownMethods.count(name) ? this : nullptr; }
  void Loaded() override { FLog.push_back("loaded " + FName); }
  void Free() override;

  TPropertyKind PropertyKind(const std::string& name) override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetMethodProperty(const std::string& name, const TMethodRef& method) override {
    Events[name] = method;
    return true;
  }
  bool SetReferenceProperty(const std::string& name, TComponentLike* component) override {
    References[name] = component;
    return true;
  }
  // The first access creates the collection. A map does not move its elements, so the pointer
  // holds when others are added.
  TCollectionLike* CollectionProperty(const std::string& name) override { return &Collections[name]; }

  // The reference survives later growth of Owned, which moves the pointers and not the components.
  TTestComponent& Own(std::unique_ptr<TTestComponent> component) {
    Owned.push_back(std::move(component));
    return *Owned.back();
  }
  TTestComponent* Find(const std::string& name) { return static_cast<TTestComponent*>(FindComponent(name)); }

  TTestComponent* Parent;
  std::string DraftClassName;
  std::set<std::string> KnownMethods;
  std::map<std::string, TValue> Values;
  std::map<std::string, TMethodRef> Events;
  std::map<std::string, TComponentLike*> References;
  std::map<std::string, TTestCollection> Collections;
  std::vector<std::unique_ptr<TTestComponent>> Owned;

private:
  const TTestClass& FClass;
  TTestComponent* FOwner;
  std::string FName;
  std::vector<std::string>& FLog;
};

class TTestClass : public TComponentClass {
public:
  TTestClass(std::string name, std::vector<std::string>& log, std::set<std::string> refused = {})
      : Refused(std::move(refused)), FName(std::move(name)), FLog(log) {}
  std::string ClassName() const override { return FName; }
  TComponentLike* CreateInstance(TComponentLike& owner, TComponentLike& parent) override {
    // The owner must be a TTestComponent, as the cast does not check it.
    auto& root = static_cast<TTestComponent&>(owner);
    return &root.Own(std::make_unique<TTestComponent>(*this, &root, static_cast<TTestComponent*>(&parent), FLog));
  }
  std::set<std::string> Refused;

private:
  std::string FName;
  std::vector<std::string>& FLog;
};

// The members below are defined here because they need the complete TTestClass, or sit with those
// that do.
inline std::string TTestComponent::ClassName() const { return FClass.ClassName(); }

inline bool TTestComponent::SetName(const std::string& name) {
  // Finding itself is no conflict, so a component may keep its name or change its case. Without an
  // owner there is nothing to compare with.
  if (FOwner && FOwner->FindComponent(name) && FOwner->FindComponent(name) != this) return false;
  FName = name;
  return true;
}

// Looks through the directly owned components, ignoring case, so "b" finds "B". An empty name
// matches nothing, or it would find a component not yet named. The sizes are compared first
// because std::equal reads as many characters from the second string as the first has.
inline TComponentLike* TTestComponent::FindComponent(const std::string& name) {
  for (auto& component : Owned)
    if (!name.empty() && component->FName.size() == name.size() &&
        std::equal(name.begin(), name.end(), component->FName.begin(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return component.get();
  return nullptr;
}

inline void TTestComponent::Free() {
  // Logged first, as the erase below destroys this object; afterwards the function returns without
  // touching a member. A component that is not in its owner's list is logged and stays alive.
  FLog.push_back("free " + ClassName());
  auto& siblings = FOwner->Owned;
  for (auto it = siblings.begin(); it != siblings.end(); ++it)
    if (it->get() == this) return void(siblings.erase(it));
}

inline TPropertyKind TTestComponent::PropertyKind(const std::string& name) {
  // Comes before the tests on the name, so a class can refuse a property of whatever kind.
  if (FClass.Refused.count(name)) return pkNone;
  // Matches at position 0 alone, so the prefix decides: OnClick is an event.
  if (name.rfind("On", 0) == 0) return pkMethod;
  if (name == "FocusControl" || name == "Action" || name == "PopupMenu") return pkComponent;
  if (name == "Panels" || name == "Columns") return pkCollection;
  return pkValue;
}

// Positions and sizes must be integers, as on a control.
inline bool TTestComponent::SetProperty(const std::string& name, const TValue& value) {
  // False makes the reader report an invalid value, as for Width = 'wide', and nothing is stored.
  if ((name == "Left" || name == "Top" || name == "Width" || name == "Height") && !value.IsInteger()) return false;
  Values[name] = value;
  return true;
}
