#pragma once
// The form-stream reader (the VCL TReader's role): reads a binary form stream into a root
// component, creating, naming and filling every component below it through six hooks.
//
// What goes to the error hook: a component that cannot be made (class not found, creation or
// naming refused) and a property that cannot be applied (no such property, a value it
// refuses, an event whose method is not found). When the hook reports it handled, the reader
// skips that property or component and goes on; otherwise the load ends with that error.
// Faults of the stream itself (a read past the end, an unknown value type, a length beyond
// the bytes that remain, nesting deeper than 1000 levels) leave the position unknown: they
// always end the load and are never offered to the hook.
//
// Component references are collected while reading and resolved once the whole form is read;
// a reference that names no component then stays unset. The items the reader adds to a
// collection must therefore live until the read ends: the reader clears each collection at
// most once, before it first adds to it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "BinaryInput.h"
#include "ClassRegistry.h"
#include "ComponentLike.h"
#include "FormError.h"
#include "FormObject.h"
#include "Value.h"

class TReader {
public:
  // class lookup: for every component below the root, with the class name from the file; the
  // class left in componentClass is created, and a null one makes the component fail.
  using TFindComponentClassEvent =
      std::function<void(TReader& reader, const std::string& className, TComponentClass*& componentClass)>;
  // component creation: before a component below the root is created; a component left in
  // component is used instead of a new instance of the class.
  using TCreateComponentEvent =
      std::function<void(TReader& reader, TComponentClass& componentClass, TComponentLike*& component)>;
  // naming: after a component below the root is created, before its name is set.
  using TSetNameEvent = std::function<void(TReader& reader, TComponentLike& component, std::string& name)>;
  // method lookup: for every event property value; PropName() tells the property. address
  // starts as the root's MethodAddress, error as "address is null".
  using TFindMethodEvent =
      std::function<void(TReader& reader, const std::string& methodName, void*& address, bool& error)>;
  // error: a property or component cannot be read; handled starts false.
  using TReaderErrorEvent = std::function<void(TReader& reader, const std::string& message, bool& handled)>;
  // component reference: for every value naming a component, before the reference is
  // recorded; an empty name leaves the property unset.
  using TReferenceNameEvent = std::function<void(TReader& reader, std::string& name)>;

  // data must outlive the reader.
  explicit TReader(std::string_view data);

  TFindComponentClassEvent OnFindComponentClass;
  TCreateComponentEvent OnCreateComponent;
  TSetNameEvent OnSetName;
  TFindMethodEvent OnFindMethod;
  TReaderErrorEvent OnError;
  TReferenceNameEvent OnReferenceName;
  // Where the class lookup starts, before OnFindComponentClass sees it; may be null.
  const TClassRegistry* Classes = nullptr;
  // Lists read into properties keep their first MaxListItems items; the rest is read and
  // dropped (a display needs no more, and a damaged file may hold millions).
  size_t MaxListItems = SIZE_MAX;
  // A component's properties past its first MaxProperties are read and dropped.
  size_t MaxProperties = SIZE_MAX;

  size_t Position() const { return FInput.Position(); }
  void SetPosition(size_t position) { FInput.SetPosition(position); }

  // Low-level reads at the position. Each throws EFormError on a fault of the stream.
  void ReadResHeader();  // skips a form resource header
  void ReadSignature();  // 'TPF0'
  void ReadPrefix(TFilerFlags& flags, std::int32_t& childPos);
  std::string ReadStr();  // a length byte and that many bytes
  TValue ReadValue();

  // Reads the form at the position (signature first) into root: the root's name and
  // properties, then every component below it, owned by root. Never throws: gives root, or
  // the error that ended the load (the components read so far are left to root's owner).
  TFormResult<TComponentLike*> ReadRootComponent(TComponentLike& root);

  // While reading: the property being read, the component whose children are being read,
  // and the root (also the owner of every component read).
  const std::string& PropName() const { return FPropName; }
  TComponentLike* Parent() const { return FParent; }
  TComponentLike* Owner() const { return FRoot; }
  TComponentLike* Root() const { return FRoot; }

private:
  struct TFixup {
    TPersistentLike* Instance;
    std::string PropName;
    std::string ComponentName;
  };

  template <class Step>
  bool Guarded(Step&& step);
  bool OfferError(const std::string& message);

  void ReadComponent();
  TComponentLike* CreateComponent(const std::string& className, bool& ownMade);
  void ReadComponentBody(TComponentLike& component);
  void SkipComponentBody();
  void ReadProperty(TPersistentLike& target);
  void ApplyProperty(TPersistentLike& target, const std::string& name, const TValue& value);
  void ApplyPropertyValue(TPersistentLike& target, const std::string& name, const TValue& value);
  void ApplyMethod(TPersistentLike& target, const std::string& name, const TValue& value);
  void ApplyReference(TPersistentLike& target, const std::string& name, const TValue& value);
  void ApplyCollection(TPersistentLike& target, const std::string& name, const TValue& value);
  void ResolveReferences();
  TComponentLike* FindNestedComponent(const std::string& path) const;

  TBinaryInput FInput;
  TComponentLike* FRoot = nullptr;
  TComponentLike* FParent = nullptr;
  std::string FPropName;
  std::vector<TFixup> FFixups;
  std::vector<TComponentLike*> FLoaded;
  std::unordered_set<TCollectionLike*> FFilledCollections;
};
