/*
 * Converts a collection item's stored values on demand; a missing or unconvertible one gives empty
 * text or no number.
 */
#include "VclCollection.h"

#include "VclValues.h"

QString TVclCollectionItem::Text(const std::string& name) const {
  const auto found = Values.find(name);
  return found == Values.end() ? QString() : TextOf(found->second).value_or(QString());
}

std::optional<std::int64_t> TVclCollectionItem::Integer(const std::string& name) const {
  const auto found = Values.find(name);
  return found == Values.end() ? std::nullopt : IntegerOf(found->second);
}
