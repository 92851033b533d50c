// libFuzzer target for the form-stream layer: the format test, both conversions and the
// reader over a permissive component model. Besides crashes and sanitizer reports it traps
// when a conversion breaks its promise:
//  - text that converts to binary converts back to text, and that text to the same binary;
//  - binary that converts to text gives text that converts to binary, and from there on the
//    binary stays the same (the first pass may normalise integer widths and string types).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FormBinary.h"
#include "FormConvert.h"
#include "Reader.h"
#include "ResHeader.h"
#include "StreamFormat.h"

namespace {

// Stops the process with a trap instruction, which libFuzzer records as a crash. Unlike assert it
// stays active in builds with NDEBUG.
void Require(bool promise) {
  if (!promise) __builtin_trap();
}

// Rejected text ends the check early, since only accepted input carries a promise. The comparison
// is between the two binaries; the intermediate text is never compared with the input.
void CheckTextInput(std::string_view input) {
  TFormResult<std::string> binary = ObjectTextToBinary(input);
  if (!binary) return;
  TFormResult<std::string> text = ObjectBinaryToText(binary.Value());
  Require(text.Ok());
  TFormResult<std::string> again = ObjectTextToBinary(text.Value());
  Require(again.Ok() && again.Value() == binary.Value());
}

// The chain is input, text, binary, text2, binary2. Only the last two binaries must be equal; the
// input itself may differ from both.
void CheckBinaryInput(std::string_view input) {
  TFormResult<std::string> text = ObjectBinaryToText(input);
  if (!text) return;
  TFormResult<std::string> binary = ObjectTextToBinary(text.Value());
  Require(binary.Ok());
  TFormResult<std::string> text2 = ObjectBinaryToText(binary.Value());
  Require(text2.Ok());
  TFormResult<std::string> binary2 = ObjectTextToBinary(text2.Value());
  Require(binary2.Ok() && binary2.Value() == binary.Value());
}

void CheckResource(std::string_view input) {
  TStreamOriginalFormat format;
  TFormResult<std::string> resource = ObjectTextToResource(input, format);
  // Success together with an unknown format breaks the promise, while a failure may come with any
  // format.
  Require(format != sofUnknown || !resource.Ok());
  if (!resource) return;
  Require(ReadResHeader(resource.Value()).Ok());
  Require(TestStreamFormat(resource.Value()) == sofBinary);
}

// Components that take everything, their kinds picked by the property's name.
class TFuzzItem : public TPersistentLike {
public:
  TPropertyKind PropertyKind(const std::string& name) override {
    // The cast comes first because plain char may be signed: byte 233 gives 3, but as -23 the
    // remainder would be -3, outside the range 0 to 4.
    return name.empty() ? pkNone : static_cast<TPropertyKind>(static_cast<unsigned char>(name[0]) % 5);
  }
  // Nil values are refused, so the reader also runs its path for a property that does not take its
  // value.
  bool SetProperty(const std::string&, const TValue& value) override { return value.Type != vaNil; }
  bool SetMethodProperty(const std::string&, const TMethodRef& method) override { return !method.Name.empty(); }
  bool SetReferenceProperty(const std::string&, TComponentLike*) override { return true; }
  TCollectionLike* CollectionProperty(const std::string& name) override;
};

class TFuzzCollection : public TCollectionLike {
public:
  void Clear() override { FItems.clear(); }
  TPersistentLike* AddItem(std::optional<std::int32_t> orderIndex) override {
    // A negative index is refused with null. Any other index, or none, appends at the end without
    // regard to its number.
    if (orderIndex && *orderIndex < 0) return nullptr;
    FItems.push_back(std::make_unique<TFuzzItem>());
    return FItems.back().get();
  }

private:
  std::vector<std::unique_ptr<TFuzzItem>> FItems;
};

// Defined after TFuzzCollection because the type must be complete here. One collection per thread
// serves every item, so its contents last between calls until Clear. Names of odd length get it
// ("Items", 5), names of even length get null ("Bars", 4).
TCollectionLike* TFuzzItem::CollectionProperty(const std::string& name) {
  static thread_local TFuzzCollection shared;
  return name.size() % 2 ? &shared : nullptr;
}

class TFuzzComponent : public TComponentLike {
public:
  TFuzzComponent(std::string className, TFuzzComponent* owner) : FClassName(std::move(className)), FOwner(owner) {}
  std::string ClassName() const override { return FClassName; }
  std::string Name() const override { return FName; }
  // The root has no owner and takes any name. For an owned component the search includes the
  // component itself, so setting its present name again returns false.
  bool SetName(const std::string& name) override {
    if (FOwner && FOwner->FindComponent(name)) return false;
    FName = name;
    return true;
  }
  // Searches direct children only. An empty name matches nothing, so several children may stay
  // unnamed.
  TComponentLike* FindComponent(const std::string& name) override {
    for (auto& component : FOwned)
      if (component->FName == name && !name.empty()) return component.get();
    return nullptr;
  }
  // Erasing the owner's unique_ptr destroys this object, so the method returns at once and touches
  // neither members nor the iterator afterwards. It needs an owner, which the root lacks.
  void Free() override {
    auto& siblings = FOwner->FOwned;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == this) return void(siblings.erase(it));
  }
  TPropertyKind PropertyKind(const std::string& name) override { return FProperties.PropertyKind(name); }
  bool SetProperty(const std::string& name, const TValue& value) override { return FProperties.SetProperty(name, value); }
  bool SetMethodProperty(const std::string& name, const TMethodRef& method) override {
    return FProperties.SetMethodProperty(name, method);
  }
  bool SetReferenceProperty(const std::string&, TComponentLike* component) override { return component != this; }
  TCollectionLike* CollectionProperty(const std::string& name) override { return FProperties.CollectionProperty(name); }

  // The new component belongs to this one. The returned pointer stays valid when the vector grows,
  // as only the unique_ptr moves.
  TFuzzComponent* Own(std::string className) {
    FOwned.push_back(std::make_unique<TFuzzComponent>(std::move(className), this));
    return FOwned.back().get();
  }

private:
  std::string FClassName;
  TFuzzComponent* FOwner;
  std::string FName;
  TFuzzItem FProperties;
  std::vector<std::unique_ptr<TFuzzComponent>> FOwned;
};

class TFuzzClass : public TComponentClass {
public:
  std::string ClassName() const override { return "TFuzz"; }
  // The cast holds because the root and all components made here are TFuzzComponent objects.
  TComponentLike* CreateInstance(TComponentLike& owner, TComponentLike&) override {
    return static_cast<TFuzzComponent&>(owner).Own("TFuzz");
  }
};

// The root is declared before the reader and so outlives it. The class object is static because
// the reader is handed its address.
void ReadWithModel(std::string_view stream, bool passOver) {
  static TFuzzClass fuzzClass;
  TFuzzComponent root("TRoot", nullptr);
  TReader reader(stream);
  // Names starting with 'N' are reported as unknown classes; all others, the empty name included,
  // become TFuzz.
  reader.OnFindComponentClass = [](TReader&, const std::string& name, TComponentClass*& found) {
    found = (!name.empty() && name[0] == 'N') ? nullptr : &fuzzClass;
  };
  // No method gets an address. Lengths divisible by 3 also raise the error flag: "Button1Click"
  // (12) does, "FormShow" (8) does not.
  reader.OnFindMethod = [](TReader&, const std::string& method, void*& address, bool& error) {
    address = nullptr;
    error = method.size() % 3 == 0;
  };
  reader.OnError = [passOver](TReader&, const std::string&, bool& handled) { handled = passOver; };
  reader.OnReferenceName = [](TReader&, std::string& name) {
    if (!name.empty() && name[0] == 'Z') name.clear();
  };
  // A first byte of 0xFF is taken as the start of a resource header, which must be consumed before
  // the root component. A malformed header ends this run quietly.
  if (!stream.empty() && static_cast<unsigned char>(stream[0]) == 0xFF) {
    try {
      reader.ReadResHeader();
    } catch (const EFormError&) {
      return;
    }
  }
  TFormResult<TComponentLike*> result = reader.ReadRootComponent(root);
  // A failed read is acceptable, but a successful one must return the very root it was given.
  Require(!result.Ok() || result.Value() == &root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The parity of the size chooses the error handling, so 10 bytes pass errors over and 11 bytes
  // let them stop the read.
  const bool passOver = size % 2 == 0;
  TestStreamFormat(input);
  CheckTextInput(input);
  CheckBinaryInput(input);
  CheckResource(input);
  FormToText(input);
  ReadWithModel(input, passOver);
  // Text that converts also reaches the reader in binary form, so text inputs exercise the
  // component model too.
  if (TFormResult<std::string> binary = ObjectTextToBinary(input)) ReadWithModel(binary.Value(), passOver);
  return 0;
}
