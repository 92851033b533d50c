#pragma once
// Loads packages into the host and lets them go. A load opens the shared object, checks its
// entry points and interface version, starts its units and calls each unit's Register in
// order; the experts they register are the package's. Any failure on the way (a missing file,
// a shared object that is no package, another version, a throwing Register) undoes what was
// done and gives the reason: a package is loaded whole or not at all.
// Unloading destroys the package's experts, runs the deferred deletes still pending for its
// objects, stops its units and closes the shared object, whose code stays mapped (Qt may
// still point at type descriptions in it); a later load of it starts its units anew.
#include <QAction>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "PackageInterface.h"
#include "ToolsApi.h"

class TActionList;

struct TLoadedExpert {
  TIntfPtr<TIExpert> Expert;
  std::string UnitName;
  // The command the expert added to the host's action list while it was made, if any.
  QPointer<QAction> Action;
};

struct TLoadedPackage {
  std::string Path;
  std::string Description;
  void* Handle = nullptr;
  TPackageUnitsFunction UnitStop = nullptr;
  std::vector<TLoadedExpert> Experts;
};

class TPackageLoader {
public:
  TPackageLoader() = default;
  ~TPackageLoader();
  TPackageLoader(const TPackageLoader&) = delete;
  TPackageLoader& operator=(const TPackageLoader&) = delete;

  // Null with the reason in error when the package cannot be loaded. actions, when given, is
  // the host's action list, whose new entries are credited to the expert made with them.
  TLoadedPackage* Load(const std::string& path, std::string& error,
                       const TActionList* actions = nullptr);
  void Unload(TLoadedPackage* package);
  void UnloadAll();

  const std::vector<std::unique_ptr<TLoadedPackage>>& Packages() const { return FPackages; }

private:
  static void Release(TLoadedPackage& package);
  std::vector<std::unique_ptr<TLoadedPackage>> FPackages;
};
