/*
 * Loads a form stream into live components in one pass, with ReadComponent and ReadComponentBody
 * calling each other once per nesting level. Bytes are consumed outside Guarded, and only the
 * making, naming and filling of objects runs inside it, so an error the hook passes over leaves
 * the input at a known place. Property values are decoded whole, then sent by ApplyPropertyValue
 * to the setter for their kind. References wait in FFixups until the tree is complete, and FLoaded
 * then gives the order of the Loaded calls. ReadRootComponent sets up this shared state and clears
 * it again, so the private steps work only while it runs.
 */
#include "Reader.h"

#include <new>

#include "FormBinary.h"
#include "ResHeader.h"

namespace {

// An error the error hook was offered and did not pass over. It ends the load as it is; an
// enclosing property or component does not offer it again.
struct TUnhandledError {
  TFormError Error;
};

[[noreturn]] void InvalidValue(const std::string& name) {
  ThrowReadError("Invalid value for property %s", name.c_str());
}

// Puts the reader's current parent back when a component's children are done (or fail).
class TParentScope {
public:
  // FOuter copies the old parent before the body overwrites it through the FParent reference.
  TParentScope(TComponentLike*& parent, TComponentLike* inner) : FParent(parent), FOuter(parent) {
    FParent = inner;
  }
  ~TParentScope() { FParent = FOuter; }
  TParentScope(const TParentScope&) = delete;
  TParentScope& operator=(const TParentScope&) = delete;

private:
  TComponentLike*& FParent;
  TComponentLike* FOuter;
};

}  // namespace

TReader::TReader(std::string_view data) : FInput(data) {}

// ---- low-level reads

void TReader::ReadResHeader() {
  TFormResult<TResHeader> header = ::ReadResHeader(FInput.Data().substr(FInput.Position()));
  if (!header) throw EFormError(header.Error());
  // HeaderSize counts from the current position, so the input ends up on the byte after the
  // header.
  FInput.SetPosition(FInput.Position() + header.Value().HeaderSize);
}

void TReader::ReadSignature() {
  if (FInput.ReadBytes(FilerSignature.size()) != FilerSignature)
    ThrowReadError("Invalid stream format: the form signature is missing");
}

void TReader::ReadPrefix(TFilerFlags& flags, std::int32_t& childPos) { ReadFilerPrefix(FInput, flags, childPos); }

std::string TReader::ReadStr() { return FInput.ReadShortString(); }

TValue TReader::ReadValue() { return ReadFormValue(FInput, MaxListItems); }

// ---- errors

bool TReader::OfferError(const std::string& message) {
  bool handled = false;
  // Without a hook, handled stays false and the first such error ends the load.
  if (OnError) OnError(*this, message, handled);
  return handled;
}

// Runs a step whose input is completely read, so its errors may go to the error hook.
// Returns false when the hook passed over the error.
template <class Step>
bool TReader::Guarded(Step&& step) {
  TFormError error;
  try {
    step();
    return true;
  } catch (const TUnhandledError&) {
    throw;
  } catch (const std::bad_alloc&) {
    // bad_alloc is also a std::exception, so it needs its own handler first; otherwise running out
    // of memory would be offered to the hook as a faulty property.
    throw;
  } catch (const EFormError& failure) {
    // Caught before std::exception so that the original error kind is kept.
    error = failure.Error();
  } catch (const std::exception& failure) {
    error = TFormError{TFormErrorKind::ReadError, failure.what()};
  }
  if (OfferError(error.Message)) return false;
  throw TUnhandledError{error};
}

// ---- components

TComponentLike* TReader::CreateComponent(const std::string& className, bool& ownMade) {
  TComponentClass* componentClass = Classes ? Classes->FindClass(className) : nullptr;
  if (OnFindComponentClass) OnFindComponentClass(*this, className, componentClass);
  if (!componentClass) ThrowFormError(TFormErrorKind::ClassNotFound, "Class " + className + " not found");
  TComponentLike* component = nullptr;
  if (OnCreateComponent) OnCreateComponent(*this, *componentClass, component);
  if (!component) {
    component = componentClass->CreateInstance(*FRoot, *FParent);
    // ownMade stays false for a component supplied by the hook, so ReadComponent frees only
    // instances made here.
    ownMade = component != nullptr;
  }
  if (!component) ThrowReadError("A component of class %s could not be created", className.c_str());
  return component;
}

// Prefix, class and name are read before the guarded step. If that step fails and the hook passes
// over it, the input stands at the start of the body, where SkipComponentBody can take over.
void TReader::ReadComponent() {
  TBinaryInput::TLevel level(FInput);
  TFilerFlags flags;
  std::int32_t childPos;
  ReadPrefix(flags, childPos);
  const std::string className = ReadStr();
  std::string name = ReadStr();
  // Keeps the hook from seeing the previous component's last property when this one cannot be
  // made.
  FPropName.clear();

  TComponentLike* component = nullptr;
  bool created = false;
  const bool ready = Guarded([&] {
    if (flags & ffInherited) {
      // Read into the component an ancestor form made; without one there is nothing to read into.
      component = FRoot->FindComponent(name);
      if (!component) ThrowReadError("The ancestor of inherited component %s was not found", name.c_str());
      return;
    }
    component = CreateComponent(className, created);
    // The hook gets the name by reference, so SetName receives whatever it leaves there.
    if (OnSetName) OnSetName(*this, *component, name);
    if (!component->SetName(name)) ThrowReadError("Component name \"%s\" was refused", name.c_str());
  });
  if (!ready) {
    if (created) component->Free();
    SkipComponentBody();
    return;
  }
  ReadComponentBody(*component);
}

void TReader::ReadComponentBody(TComponentLike& component) {
  // Listed before its children are read, so Loaded later reaches a component ahead of those below
  // it.
  FLoaded.push_back(&component);
  // A vaNull byte in place of a name's length byte ends the properties. It is only peeked at,
  // because otherwise it belongs to the name. With MaxProperties at 2 and five properties, counts
  // 0 and 1 are applied and 2 to 4 are read and dropped.
  for (size_t count = 0; FInput.PeekByte() != vaNull; ++count) {
    if (count < MaxProperties) {
      ReadProperty(component);
    } else {
      FInput.ReadShortString();
      ReadFormValue(FInput, 0);
    }
  }
  FInput.ReadByte();
  // From here CreateComponent hands this component to CreateInstance as the parent.
  TParentScope scope(FParent, &component);
  while (FInput.PeekByte() != vaNull) ReadComponent();
  FInput.ReadByte();
}

// The rest of a component given up: its properties and children, read and dropped.
void TReader::SkipComponentBody() {
  while (FInput.PeekByte() != vaNull) {
    FInput.ReadShortString();
    ReadFormValue(FInput, 0);
  }
  FInput.ReadByte();
  while (FInput.PeekByte() != vaNull) ReadFormObject(FInput);
  FInput.ReadByte();
}

// ---- properties

void TReader::ReadProperty(TPersistentLike& target) {
  const std::string name = ReadStr();
  FPropName = name;
  // The value is read to its end before it is applied, so a refused value still leaves the input
  // at the next property.
  const TValue value = ReadValue();
  ApplyProperty(target, name, value);
}

void TReader::ApplyProperty(TPersistentLike& target, const std::string& name, const TValue& value) {
  // Needed for collection items, whose properties come here without passing through ReadProperty.
  FPropName = name;
  Guarded([&] { ApplyPropertyValue(target, name, value); });
}

void TReader::ApplyPropertyValue(TPersistentLike& target, const std::string& name, const TValue& value) {
  switch (target.PropertyKind(name)) {
    case pkNone:
      ThrowReadError("Property %s does not exist", name.c_str());
    case pkValue:
      if (!target.SetProperty(name, value)) InvalidValue(name);
      return;
    case pkMethod:
      return ApplyMethod(target, name, value);
    case pkComponent:
      return ApplyReference(target, name, value);
    case pkCollection:
      return ApplyCollection(target, name, value);
  }
  InvalidValue(name);
}

void TReader::ApplyMethod(TPersistentLike& target, const std::string& name, const TValue& value) {
  if (value.Type == vaNil) {
    if (!target.SetMethodProperty(name, TMethodRef{})) InvalidValue(name);
    return;
  }
  if (value.Type != vaIdent) InvalidValue(name);
  TMethodRef method{value.Bytes, FRoot->MethodAddress(value.Bytes)};
  // Only this flag decides the outcome: a hook that supplies an address must also clear it, and
  // one that sets it rejects a method the root does have.
  bool error = method.Code == nullptr;
  if (OnFindMethod) OnFindMethod(*this, method.Name, method.Code, error);
  if (error) ThrowReadError("Method %s of property %s not found", method.Name.c_str(), name.c_str());
  if (!target.SetMethodProperty(name, method)) InvalidValue(name);
}

void TReader::ApplyReference(TPersistentLike& target, const std::string& name, const TValue& value) {
  if (value.Type == vaNil) {
    if (!target.SetReferenceProperty(name, nullptr)) InvalidValue(name);
    return;
  }
  if (value.Type != vaIdent) InvalidValue(name);
  std::string componentName = value.Bytes;
  if (OnReferenceName) OnReferenceName(*this, componentName);
  // Only recorded, since the named component may come later in the stream. Instance is a raw
  // pointer, so the target must outlive ResolveReferences.
  if (!componentName.empty()) FFixups.push_back(TFixup{&target, name, componentName});
}

// Each item's properties are applied one by one, with their own errors.
void TReader::ApplyCollection(TPersistentLike& target, const std::string& name, const TValue& value) {
  // A collection value without items neither clears the collection nor marks it as filled, so
  // items already there stay.
  if (value.Type != vaCollection) InvalidValue(name);
  TCollectionLike* collection = target.CollectionProperty(name);
  if (!collection) InvalidValue(name);
  // The first items for a collection replace what it held. Later ones (the same collection
  // stored twice) are added, so no item the reader made, and no reference pending on one,
  // is ever cleared away.
  if (!value.Items.empty() && FFilledCollections.insert(collection).second) collection->Clear();
  for (const TCollectionItemValue& item : value.Items) {
    TPersistentLike* instance = collection->AddItem(item.OrderIndex);
    if (!instance) ThrowReadError("No item could be added to collection %s", name.c_str());
    for (const TFormProperty& property : item.Properties) ApplyProperty(*instance, property.Name, property.Value);
  }
  // Applying the items' properties has overwritten the name.
  FPropName = name;
}

// ---- references

TComponentLike* TReader::FindNestedComponent(const std::string& path) const {
  // Each part is looked up in the component found for the part before. For "Frame1.Edit1" the dot
  // is at 6: the root is asked for "Frame1", then start becomes 7 and that component is asked for
  // "Edit1". A part not found gives null and ends the walk.
  TComponentLike* component = FRoot;
  for (size_t start = 0; component;) {
    const size_t dot = path.find('.', start);
    component = component->FindComponent(path.substr(start, dot == std::string::npos ? dot : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return component;
}

void TReader::ResolveReferences() {
  for (const TFixup& fixup : FFixups) {
    TComponentLike* component = FindNestedComponent(fixup.ComponentName);
    if (!component) continue;
    // Reading is over by now, so the hook would otherwise see the last property read instead of
    // this one.
    FPropName = fixup.PropName;
    Guarded([&] {
      if (!fixup.Instance->SetReferenceProperty(fixup.PropName, component)) InvalidValue(fixup.PropName);
    });
  }
  FFixups.clear();
}

// ---- the root

TFormResult<TComponentLike*> TReader::ReadRootComponent(TComponentLike& root) {
  FRoot = &root;
  FParent = &root;
  FFixups.clear();
  FLoaded.clear();
  FFilledCollections.clear();
  FPropName.clear();
  TFormResult<TComponentLike*> result(&root);
  try {
    ReadSignature();
    TBinaryInput::TLevel level(FInput);
    TFilerFlags flags;
    std::int32_t childPos;
    ReadPrefix(flags, childPos);
    ReadStr();  // the root's class is the one given
    const std::string name = ReadStr();
    // If the hook passes over a refused name, nothing is skipped: the root's properties and
    // children are still read.
    Guarded([&] {
      if (!root.SetName(name)) ThrowReadError("Component name \"%s\" was refused", name.c_str());
    });
    ReadComponentBody(root);
    ResolveReferences();
    // Runs after the references are set, so a component's Loaded can use them. An exception thrown
    // here ends the load with an error, and the components after it get no call.
    for (TComponentLike* component : FLoaded) component->Loaded();
  } catch (const TUnhandledError& failure) {
    result = failure.Error;
  } catch (...) {
    result = FormErrorOfCurrentException();
  }
  // Done after success and failure alike, because these hold raw pointers into a form the caller
  // may destroy.
  FFixups.clear();
  FLoaded.clear();
  FFilledCollections.clear();
  FParent = FRoot = nullptr;
  return result;
}
