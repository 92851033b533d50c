/*
 * Keeps the event bindings of a load in a vector that owns the entries, with a map for lookup by
 * component. Each entry is allocated separately, so the references Add returns and the pointers in
 * the map survive the vector's growth.
 */
#include "ComponentEvents.h"

TComponentEvents::TComponentEvents() {
  Events.SetSorted(true);
  Events.Duplicates = TDuplicates::dupIgnore;
}

TComponentEvents& TComponentEventsCollection::Add(TComponentLike* component) {
  FItems.push_back(std::make_unique<TComponentEvents>());
  FItems.back()->Component = component;
  // An entry made for a null component is counted and listed, but Find cannot reach it.
  if (component) FIndex[component].push_back(FItems.back().get());
  return *FItems.back();
}

TComponentEvents* TComponentEventsCollection::Find(const TComponentLike* component) const {
  if (!component) return nullptr;
  const auto found = FIndex.find(component);
  // The list is never empty: Add fills it as it creates the key, and ForgetComponent erases the
  // key whole.
  return found == FIndex.end() ? nullptr : found->second.front();
}

void TComponentEventsCollection::ForgetComponent(const TComponentLike* component) {
  const auto found = FIndex.find(component);
  if (found == FIndex.end()) return;
  for (TComponentEvents* entry : found->second) entry->Component = nullptr;
  // Also keeps a later component at the same address from finding these entries.
  FIndex.erase(found);
}
