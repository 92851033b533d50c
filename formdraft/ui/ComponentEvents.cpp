#include "ComponentEvents.h"

TComponentEvents::TComponentEvents() {
  Events.SetSorted(true);
  Events.Duplicates = TDuplicates::dupIgnore;
}

TComponentEvents& TComponentEventsCollection::Add() {
  FItems.push_back(std::make_unique<TComponentEvents>());
  return *FItems.back();
}

TComponentEvents* TComponentEventsCollection::Find(const TComponentLike* component) const {
  if (!component) return nullptr;
  for (const auto& item : FItems)
    if (item->Component == component) return item.get();
  return nullptr;
}

void TComponentEventsCollection::ForgetComponent(const TComponentLike* component) {
  for (const auto& item : FItems)
    if (item->Component == component) item->Component = nullptr;
}
