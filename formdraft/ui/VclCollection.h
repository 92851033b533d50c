#pragma once
// A collection property (a status bar's panels, a list view's columns): its items keep their
// values, and the control reads them once the form is read.
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComponentLike.h"

class TVclCollectionItem : public TPersistentLike {
public:
  TPropertyKind PropertyKind(const std::string&) override { return pkValue; }
  bool SetProperty(const std::string& name, const TValue& value) override {
    Values[name] = value;
    return true;
  }
  QString Text(const std::string& name) const;
  std::optional<std::int64_t> Integer(const std::string& name) const;

  std::map<std::string, TValue> Values;
};

class TVclCollection : public TCollectionLike {
public:
  // Collections in forms are small; a cap keeps a damaged file from exhausting memory.
  static constexpr size_t MaxItems = 10000;
  void Clear() override { Items.clear(); }
  TPersistentLike* AddItem(std::optional<std::int32_t>) override {
    if (Items.size() >= MaxItems) return nullptr;
    Items.push_back(std::make_unique<TVclCollectionItem>());
    return Items.back().get();
  }
  std::vector<std::unique_ptr<TVclCollectionItem>> Items;
};
