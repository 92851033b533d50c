#pragma once
// The classes known by name (the VCL's RegisterClass/FindClass), not owned.
#include <string>
#include <vector>

#include "ComponentLike.h"

class TClassRegistry {
public:
  // Registering a class whose name is already known keeps the first one.
  void RegisterClass(TComponentClass& componentClass);
  // The class of that name, ignoring ASCII case; null when none is registered.
  TComponentClass* FindClass(const std::string& className) const;

private:
  std::vector<TComponentClass*> FClasses;
};
