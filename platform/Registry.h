#pragma once
// A typed store in place of the Windows registry: two hives kept as REGEDIT4 text files
// (user.reg, machine.reg) in the configuration folder.
//
// A TRegistry reads the hive file when it first needs it and collects its writes; they reach
// the file as one atomic update (temporary file, then rename) under an advisory lock, merged
// over what the file holds by then, when CloseKey() is called or the object is destroyed.
// So one save is never half written and two processes never lose each other's values.
// Strings are stored with \\ and \" escaped, and line ends as \n and \r. Values of other
// types are kept as the file has them, of type rdUnknown. The empty name is the key's default
// value ("@" in the file), a string or integer like any other.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TStringList;
struct TRegEntry;

class ERegistryException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
using HKEY::HKEY_CURRENT_USER;
using HKEY::HKEY_LOCAL_MACHINE;

enum class TRegDataType { rdUnknown, rdString, rdInteger };

class TRegistry {
public:
  TRegistry();
  explicit TRegistry(HKEY root);
  ~TRegistry();  // commits pending writes; never throws
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRoot; }
  void SetRootKey(HKEY root);  // commits pending writes of the old hive first

  // Opens key (relative to the open key unless it starts with a backslash, as in the VCL;
  // backslash-separated, compared ignoring case). With
  // canCreate a missing key is created (on commit); without it a missing key gives false.
  bool OpenKey(const std::string& key, bool canCreate);
  bool OpenKeyReadOnly(const std::string& key);
  // Closes the key and commits pending writes. Throws ERegistryException when the file cannot
  // be written.
  void CloseKey();
  std::string CurrentPath() const { return FCurrentKey; }

  bool KeyExists(const std::string& key);
  bool ValueExists(const std::string& name);
  TRegDataType GetDataType(const std::string& name);
  void GetValueNames(TStringList& names);
  void GetKeyNames(TStringList& names);

  // Reading a missing integer or a value of another type throws ERegistryException, as on
  // Windows; ReadString of a missing value gives "" and of another type throws.
  int ReadInteger(const std::string& name);
  std::string ReadString(const std::string& name);
  // Writing needs an open key that is not read-only, else ERegistryException.
  void WriteInteger(const std::string& name, int value);
  void WriteString(const std::string& name, const std::string& value);
  bool DeleteValue(const std::string& name);
  bool DeleteKey(const std::string& key);

  // Hive file of a root in the configuration folder.
  static std::string HiveFileName(HKEY root);

private:
  std::string ResolveKey(const std::string& key) const;
  void SetOpenKey(const std::string& path, bool readOnly);
  const TRegEntry* FindValue(const std::string& name);
  void CheckWritable(const std::string& name) const;

  struct Impl;
  std::unique_ptr<Impl> FImpl;
  HKEY FRoot = HKEY_CURRENT_USER;
  std::string FCurrentKey;  // normalised; empty when no key is open
  bool FKeyOpen = false;
  bool FReadOnly = false;
};
