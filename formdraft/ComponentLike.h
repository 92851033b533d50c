#pragma once
// The component side of the form reader: what TReader needs of the objects it fills. The
// draft window's class registry implements these over its controls; tests use a small model.
#include <optional>
#include <string>

#include "Value.h"

class TComponentLike;
class TCollectionLike;

// How the reader treats a property's value.
enum TPropertyKind {
  pkNone,        // no such property: an error the error hook may pass over
  pkValue,       // a plain value, handed over as it is (numbers, strings, sets, lists, ...)
  pkMethod,      // an event: the value names a handler method, looked up through the hook
  pkComponent,   // a reference to another component, resolved when the whole form is read
  pkCollection,  // a collection whose items the reader adds and fills one by one
};

// An event property's handler: the method name from the file and the code the method lookup
// found for it (null when it is not bound to anything).
struct TMethodRef {
  std::string Name;
  void* Code = nullptr;
};

// Anything that properties are read into: a component, a collection item. Each setter returns
// false when the property refuses the value; the reader then reports an invalid value. Names
// may be dotted (Font.Name); resolving the dots is the object's business.
class TPersistentLike {
public:
  virtual ~TPersistentLike() = default;

  virtual TPropertyKind PropertyKind(const std::string& name) = 0;
  virtual bool SetProperty(const std::string& name, const TValue& value) = 0;
  virtual bool SetMethodProperty(const std::string& name, const TMethodRef& method);
  // component is null for a nil reference.
  virtual bool SetReferenceProperty(const std::string& name, TComponentLike* component);
  // The collection behind a pkCollection property, or null.
  virtual TCollectionLike* CollectionProperty(const std::string& name);
};

class TCollectionLike {
public:
  virtual ~TCollectionLike() = default;

  virtual void Clear() = 0;
  // A new item at the end, owned by the collection (null when none can be added). The order
  // index is what the file stored in front of the item, if anything.
  virtual TPersistentLike* AddItem(std::optional<std::int32_t> orderIndex) = 0;
};

class TComponentLike : public TPersistentLike {
public:
  virtual std::string ClassName() const = 0;
  virtual std::string Name() const = 0;
  // false when the name is refused (a duplicate, say).
  virtual bool SetName(const std::string& name) = 0;
  // The component this one owns by that name (ignoring case), or null.
  virtual TComponentLike* FindComponent(const std::string& name) = 0;
  // The code of a method of this (root) component, for event properties; null when unknown.
  virtual void* MethodAddress(const std::string& name);
  // Called once the whole form has been read and its references resolved.
  virtual void Loaded();
  // Destroys the component and takes it out of its owner. The reader calls it only for a
  // component it made with TComponentClass::CreateInstance and then gave up (the error hook
  // passed over its naming failing), before any property was read into it; a component
  // that the creation hook supplied is left to the hook's owner.
  virtual void Free() = 0;
};

// A class the reader can instantiate.
class TComponentClass {
public:
  virtual ~TComponentClass() = default;

  virtual std::string ClassName() const = 0;
  // A new component owned by owner and placed in parent (null when it cannot be made).
  virtual TComponentLike* CreateInstance(TComponentLike& owner, TComponentLike& parent) = 0;
};
