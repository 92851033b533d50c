#pragma once
// The class registry of the draft: the VCL classes that have a real Qt-backed stand-in.
#include "ClassRegistry.h"
#include "DraftVForm.h"

// Every palette class, registered once.
TClassRegistry& VclClasses();
// The class of draft controls (TCDraftControl).
TComponentClass& DraftControlClass();
// The class of the components a draft does not make (beyond MaxDraftComponents): one shared
// stand-in that takes every property, so the rest of the file is read, checked and dropped.
TComponentClass& SkippedComponentClass();
bool IsSkippedComponent(const TComponentLike* component);

// A registered class: creates a T owned by the window and placed in the parent.
template <class T>
class TVclClass : public TComponentClass {
public:
  explicit TVclClass(std::string name) : FName(std::move(name)) {}
  std::string ClassName() const override { return FName; }
  TComponentLike* CreateInstance(TComponentLike& owner, TComponentLike& parent) override {
    auto* form = dynamic_cast<TDraftVForm*>(&owner);
    if (!form) return nullptr;
    auto* component = new T(FName, form, dynamic_cast<TVclComponent*>(&parent));
    form->AddComponent(*component);
    return component;
  }

private:
  std::string FName;
};
