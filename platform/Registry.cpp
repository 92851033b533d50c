#include "Registry.h"

#include "AtomicFile.h"
#include "ConfigFolder.h"
#include "RegHive.h"
#include "StringList.h"

namespace {

// A larger hive is refused rather than read into memory.
constexpr std::size_t MaxHiveFileSize = 64u << 20;

const char* HiveNameOf(HKEY root) {
  return root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// One write of a TRegistry, kept until it is committed over the file's contents.
struct TRegChange {
  enum class TKind { CreateKey, SetString, SetInteger, DeleteValue, DeleteKey } Kind;
  std::string Key;
  std::string Name;
  std::string Text;
  int Integer = 0;

  void ApplyTo(TRegHive& hive) const {
    switch (Kind) {
      case TKind::CreateKey: hive.CreateKey(Key); break;
      case TKind::SetString: hive.SetString(Key, Name, Text); break;
      case TKind::SetInteger: hive.SetInteger(Key, Name, Integer); break;
      case TKind::DeleteValue: hive.DeleteValue(Key, Name); break;
      case TKind::DeleteKey: hive.DeleteKey(Key); break;
    }
  }
};

[[noreturn]] void Fail(const char* format, const std::string& name) {
  std::string message = format;
  message.replace(message.find("%s"), 2, name);
  throw ERegistryException(message);
}

// Key names become lines of the file: a line end cannot be part of one.
bool IsValidKey(const std::string& key) { return key.find_first_of("\r\n") == std::string::npos; }

}  // namespace

struct TRegistry::Impl {
  explicit Impl(HKEY root) : Root(root), Hive(HiveNameOf(root)) {}

  // The file as loaded, with the pending changes applied; read when first needed.
  TRegHive& View() {
    if (!Loaded) {
      FileName = HiveFileName(Root);
      std::string text, error;
      // An unreadable hive reads as empty; a commit over it then fails instead of erasing it.
      ReadSettingsFile(FileName, MaxHiveFileSize, text, error);
      Hive.Parse(text);
      Loaded = true;
    }
    return Hive;
  }

  void Record(const TRegChange& change) {
    change.ApplyTo(View());
    Pending.push_back(change);
  }

  // Applies the pending changes over what the file holds now, as one locked update.
  void Commit() {
    if (Pending.empty())
      return;
    TRegHive merged(HiveNameOf(Root));
    const auto applyPending = [this, &merged](std::string& text, std::string&) {
      merged.Parse(text);
      for (const TRegChange& change : Pending)
        change.ApplyTo(merged);
      text = merged.Serialize();
      return true;
    };
    std::string error;
    if (!UpdateSettingsFile(FileName, MaxHiveFileSize, applyPending, error))
      throw ERegistryException("Failed to save the registry: " + error);
    Hive = std::move(merged);
    Pending.clear();
  }

  HKEY Root;
  bool Loaded = false;
  std::string FileName;  // fixed when first loaded, so a commit goes where the reads came from
  TRegHive Hive;
  std::vector<TRegChange> Pending;  // kept after a failed commit, for a later one
};

TRegistry::TRegistry() : TRegistry(HKEY_CURRENT_USER) {}

TRegistry::TRegistry(HKEY root) : FImpl(std::make_unique<Impl>(root)), FRoot(root) {}

TRegistry::~TRegistry() {
  try {
    FImpl->Commit();
  } catch (...) {
    // A destructor must not throw; CloseKey reports the same failure to a caller who asks.
  }
}

std::string TRegistry::HiveFileName(HKEY root) {
  return ConfigFolder() + (root == HKEY_LOCAL_MACHINE ? "/machine.reg" : "/user.reg");
}

void TRegistry::SetRootKey(HKEY root) {
  if (root == FRoot)
    return;
  CloseKey();
  FRoot = root;
  FImpl = std::make_unique<Impl>(root);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  const std::string path = ResolveKey(key);
  if (!IsValidKey(path))
    return false;
  if (!FImpl->View().KeyExists(path)) {
    if (!canCreate)
      return false;
    FImpl->Record({TRegChange::TKind::CreateKey, path, {}, {}, 0});
  }
  SetOpenKey(path, false);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  const std::string path = ResolveKey(key);
  if (!IsValidKey(path) || !FImpl->View().KeyExists(path))
    return false;
  SetOpenKey(path, true);
  return true;
}

void TRegistry::CloseKey() {
  FKeyOpen = false;
  FReadOnly = false;
  FCurrentKey.clear();
  FImpl->Commit();
}

bool TRegistry::KeyExists(const std::string& key) {
  const std::string path = ResolveKey(key);
  return IsValidKey(path) && FImpl->View().KeyExists(path);
}

bool TRegistry::ValueExists(const std::string& name) { return FindValue(name) != nullptr; }

TRegDataType TRegistry::GetDataType(const std::string& name) {
  const TRegEntry* entry = FindValue(name);
  return entry ? entry->Type : TRegDataType::rdUnknown;
}

void TRegistry::GetValueNames(TStringList& names) {
  names.Clear();
  if (FKeyOpen)
    for (const std::string& name : FImpl->View().ValueNames(FCurrentKey))
      names.Append(name);
}

void TRegistry::GetKeyNames(TStringList& names) {
  names.Clear();
  if (FKeyOpen)
    for (const std::string& name : FImpl->View().SubKeyNames(FCurrentKey))
      names.Append(name);
}

int TRegistry::ReadInteger(const std::string& name) {
  const TRegEntry* entry = FindValue(name);
  if (entry == nullptr)
    Fail("Failed to get data for '%s'", name);
  if (entry->Type != TRegDataType::rdInteger)
    Fail("Invalid data type for '%s'", name);
  return entry->Integer;
}

std::string TRegistry::ReadString(const std::string& name) {
  const TRegEntry* entry = FindValue(name);
  if (entry == nullptr)
    return std::string();
  if (entry->Type != TRegDataType::rdString)
    Fail("Invalid data type for '%s'", name);
  return entry->Text;
}

void TRegistry::WriteInteger(const std::string& name, int value) {
  CheckWritable(name);
  FImpl->Record({TRegChange::TKind::SetInteger, FCurrentKey, name, {}, value});
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  CheckWritable(name);
  FImpl->Record({TRegChange::TKind::SetString, FCurrentKey, name, value, 0});
}

bool TRegistry::DeleteValue(const std::string& name) {
  if (!FKeyOpen || FReadOnly || FindValue(name) == nullptr)
    return false;
  FImpl->Record({TRegChange::TKind::DeleteValue, FCurrentKey, name, {}, 0});
  return true;
}

bool TRegistry::DeleteKey(const std::string& key) {
  const std::string path = ResolveKey(key);
  if (path.empty() || !IsValidKey(path) || !FImpl->View().KeyExists(path))
    return false;
  FImpl->Record({TRegChange::TKind::DeleteKey, path, {}, {}, 0});
  return true;
}

std::string TRegistry::ResolveKey(const std::string& key) const {
  const bool relative = key.empty() || key.front() != '\\';
  if (relative && FKeyOpen && !FCurrentKey.empty())
    return NormaliseRegKey(FCurrentKey + "\\" + key);
  return NormaliseRegKey(key);
}

void TRegistry::SetOpenKey(const std::string& path, bool readOnly) {
  FCurrentKey = path;
  FKeyOpen = true;
  FReadOnly = readOnly;
}

const TRegEntry* TRegistry::FindValue(const std::string& name) {
  return FKeyOpen ? FImpl->View().FindValue(FCurrentKey, name) : nullptr;
}

void TRegistry::CheckWritable(const std::string& name) const {
  // The empty name is the key's default value ("@"), written and read like any other.
  if (!FKeyOpen || FReadOnly)
    Fail("Failed to set data for '%s'", name);
}

