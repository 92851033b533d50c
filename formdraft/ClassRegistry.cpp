/*
 * Keeps pointers to component classes in registration order and finds them by a linear search over
 * their names, so a registered class must outlive the registry.
 */
#include "ClassRegistry.h"

static bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, independent of the locale; other bytes must match exactly.
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] | 0x20) : a[i];
    const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] | 0x20) : b[i];
    if (x != y) return false;
  }
  return true;
}

void TClassRegistry::RegisterClass(TComponentClass& componentClass) {
  if (!FindClass(componentClass.ClassName())) FClasses.push_back(&componentClass);
}

TComponentClass* TClassRegistry::FindClass(const std::string& className) const {
  for (TComponentClass* known : FClasses)
    if (SameName(known->ClassName(), className)) return known;
  return nullptr;
}
