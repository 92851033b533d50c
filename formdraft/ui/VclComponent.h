#pragma once
// The base of every component the draft window reads: name, owner, tag, the design position
// of a non-visual component, and the event bindings the file gives (recorded, never bound).
#include <map>
#include <string>

#include "ComponentLike.h"
#include "SysUtils.h"

class TDraftVForm;

class TVclComponent : public TComponentLike {
public:
  // className is the VCL class the component stands for; owner is null only for the window.
  TVclComponent(std::string className, TDraftVForm* owner);
  ~TVclComponent() override;
  TVclComponent(const TVclComponent&) = delete;
  TVclComponent& operator=(const TVclComponent&) = delete;

  std::string ClassName() const override { return FClassName; }
  std::string Name() const override { return FName; }
  bool SetName(const std::string& name) override;
  TComponentLike* FindComponent(const std::string& name) override;
  void Free() override;

  TPropertyKind PropertyKind(const std::string& name) override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetMethodProperty(const std::string& name, const TMethodRef& method) override;
  bool SetReferenceProperty(const std::string& name, TComponentLike* component) override;

  TDraftVForm* Owner() const { return FOwner; }
  // The event properties the file set, with the handler names it gave.
  const std::map<std::string, std::string>& EventHandlers() const { return FEventHandlers; }
  std::int64_t Tag() const { return FTag; }
  bool Designing() const { return FDesigning; }
  virtual void SetDesigning(bool designing) { FDesigning = designing; }

protected:
  // The class's own properties: false when the property is unknown or refuses the value (the
  // reader then skips it).
  virtual bool ApplyProperty(const std::string& name, const TValue& value);
  virtual bool IsReferenceProperty(const std::string& name) const;
  virtual bool ApplyReference(const std::string& name, TVclComponent* component);
  virtual void NameChanged() {}
  // The window calls this when it is being destroyed, so the component does not report back.
  friend class TDraftVForm;
  void Orphan() { FOwner = nullptr; }

private:
  std::string FClassName;
  std::string FName;
  TDraftVForm* FOwner;
  std::int64_t FTag = 0;
  bool FDesigning = false;
  std::map<std::string, std::string> FEventHandlers;
};

// A name the VCL accepts for a component: empty, or an identifier.
bool IsValidComponentName(const std::string& name);
