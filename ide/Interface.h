#pragma once
// The reference-counted interfaces through which the package and the IDE host meet. Every
// interface derives from TInterface; a caller asks an object for another interface by its
// identifier (QueryInterface, or Supports for a typed pointer), never by dynamic_cast, since
// the package and the host are separate libraries. TIntfPtr holds one reference.
#include <atomic>
#include <string_view>
#include <utility>

// An interface identifier: the registry form of a GUID, "{...}", compared as text.
struct TGUID {
  std::string_view Text;
  friend bool operator==(const TGUID& a, const TGUID& b) { return a.Text == b.Text; }
};

class TInterface {
public:
  static constexpr TGUID IID{"{00000000-0000-0000-C000-000000000046}"};

  virtual int AddRef() { return ++FRefCount; }
  virtual int Release() {
    const int count = --FRefCount;
    if (count == 0) delete this;
    return count;
  }
  // The interface version of the object; 1 unless an implementation says otherwise.
  virtual int GetVersion() { return 1; }
  // Sets out to the interface named by iid, with one reference added, and gives true; false and
  // null when the object has no such interface.
  virtual bool QueryInterface(const TGUID& iid, void** out) {
    if (iid == IID) return Answer(static_cast<TInterface*>(this), out);
    *out = nullptr;
    return false;
  }

protected:
  TInterface() = default;
  TInterface(const TInterface&) = delete;
  TInterface& operator=(const TInterface&) = delete;
  virtual ~TInterface() = default;

  // For QueryInterface: hands out the pointer with a reference.
  template <class T>
  bool Answer(T* self, void** out) {
    self->AddRef();
    *out = self;
    return true;
  }
  // The QueryInterface of a class with one interface I: I, else what TInterface answers.
  template <class I>
  bool AnswerAs(I* self, const TGUID& iid, void** out) {
    if (iid == I::IID) return Answer(self, out);
    return TInterface::QueryInterface(iid, out);
  }

private:
  std::atomic<int> FRefCount{0};
};

// One reference to an interface; empty when the object gave none.
template <class T>
class TIntfPtr {
public:
  TIntfPtr() = default;
  TIntfPtr(T* object) : FObject(object) {
    if (FObject) FObject->AddRef();
  }
  TIntfPtr(const TIntfPtr& other) : TIntfPtr(other.FObject) {}
  TIntfPtr(TIntfPtr&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
  template <class U>
  TIntfPtr(const TIntfPtr<U>& other) : TIntfPtr(static_cast<T*>(other.get())) {}
  ~TIntfPtr() { reset(); }
  TIntfPtr& operator=(TIntfPtr other) noexcept {
    std::swap(FObject, other.FObject);
    return *this;
  }

  // Takes over a reference that was already added (QueryInterface's).
  static TIntfPtr Adopt(T* object) {
    TIntfPtr result;
    result.FObject = object;
    return result;
  }

  void reset() {
    if (T* object = std::exchange(FObject, nullptr)) object->Release();
  }
  T* get() const { return FObject; }
  T* operator->() const { return FObject; }
  T& operator*() const { return *FObject; }
  explicit operator bool() const { return FObject != nullptr; }

private:
  T* FObject = nullptr;
};

// The interface T of object, or empty when the object is null or refuses it.
template <class T, class U>
TIntfPtr<T> Supports(U* object) {
  void* out = nullptr;
  if (!object || !object->QueryInterface(T::IID, &out) || !out) return {};
  return TIntfPtr<T>::Adopt(static_cast<T*>(out));
}
template <class T, class U>
TIntfPtr<T> Supports(const TIntfPtr<U>& object) {
  return Supports<T>(object.get());
}
