#include "ComponentLike.h"

// The defaults refuse: a model that reports a kind implements its setter.
bool TPersistentLike::SetMethodProperty(const std::string&, const TMethodRef&) { return false; }
bool TPersistentLike::SetReferenceProperty(const std::string&, TComponentLike*) { return false; }
TCollectionLike* TPersistentLike::CollectionProperty(const std::string&) { return nullptr; }

void* TComponentLike::MethodAddress(const std::string&) { return nullptr; }
void TComponentLike::Loaded() {}
