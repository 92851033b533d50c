#include "PackageLoader.h"

#include <QCoreApplication>
#include <QEvent>

#include "ActionList.h"
#include <algorithm>
#include <dlfcn.h>
#include <exception>

namespace {

std::string LastDlError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

// Runs a package's code; an exception becomes the reason of the failure.
template <class F>
bool RunGuarded(F&& step, const std::string& what, std::string& error) {
  try {
    step();
    return true;
  } catch (const std::exception& exception) {
    error = what + " failed: " + exception.what();
  } catch (...) {
    error = what + " failed";
  }
  return false;
}

}  // namespace

TPackageLoader::~TPackageLoader() { UnloadAll(); }

TLoadedPackage* TPackageLoader::Load(const std::string& path, std::string& error,
                                     const TActionList* actions) {
  dlerror();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = "cannot load " + path + ": " + LastDlError();
    return nullptr;
  }
  auto info = reinterpret_cast<TPackageInfoFunction>(dlsym(handle, PackageInfoEntry));
  auto start = reinterpret_cast<TPackageUnitsFunction>(dlsym(handle, PackageUnitStartEntry));
  auto stop = reinterpret_cast<TPackageUnitsFunction>(dlsym(handle, PackageUnitStopEntry));
  const TPackageInfo* packageInfo = info ? info() : nullptr;
  if (!packageInfo || !start || !stop) {
    dlclose(handle);
    error = path + " is no package: its entry points are missing";
    return nullptr;
  }
  if (packageInfo->InterfaceVersion != PackageInterfaceVersion) {
    const int version = packageInfo->InterfaceVersion;
    dlclose(handle);
    error = path + " is a package of interface version " + std::to_string(version) +
            "; this host takes version " + std::to_string(PackageInterfaceVersion);
    return nullptr;
  }

  // A package's code stays mapped once it has run: Qt keeps pointers to the type descriptions
  // it registered (QMetaType has no unregistration), which a later load would follow. dlclose
  // still runs; it only leaves the pages in place. Refused objects above were let go whole.
  if (void* pinned = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(pinned);

  auto package = std::make_unique<TLoadedPackage>();
  package->Path = path;
  package->Description = packageInfo->Description ? packageInfo->Description : "";
  package->Handle = handle;
  if (!RunGuarded(start, "the start of " + path, error)) {
    // The units may be half started: stopping them is theirs to do.
    RunGuarded(stop, "the stop of " + path, error);
    dlclose(handle);
    return nullptr;
  }
  package->UnitStop = stop;
  bool registered = true;
  std::size_t knownActions = actions ? actions->Actions().size() : 0;
  for (int i = 0; registered && i < packageInfo->UnitCount; ++i) {
    const TPackageUnit& unit = packageInfo->Units[i];
    if (!unit.Register) continue;
    const std::string unitName = unit.Name ? unit.Name : "";
    SetLibraryExpertRegistrar([&](TIExpert* expert) {
      QAction* action = nullptr;
      if (actions && actions->Actions().size() > knownActions) action = actions->Actions().back();
      knownActions = actions ? actions->Actions().size() : 0;
      package->Experts.push_back({TIntfPtr<TIExpert>(expert), unitName, action});
    });
    registered = RunGuarded(unit.Register, "Register of unit " + unitName, error);
    SetLibraryExpertRegistrar(nullptr);
  }
  if (!registered) {
    Release(*package);
    return nullptr;
  }
  FPackages.push_back(std::move(package));
  return FPackages.back().get();
}

void TPackageLoader::Release(TLoadedPackage& package) {
  // Newest first, as the experts were made.
  while (!package.Experts.empty()) package.Experts.pop_back();
  // Objects of the package that asked for a deferred delete go while its code is there.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::string ignored;
  if (package.UnitStop) RunGuarded(package.UnitStop, "the stop", ignored);
  package.UnitStop = nullptr;
  if (package.Handle) dlclose(package.Handle);
  package.Handle = nullptr;
}

void TPackageLoader::Unload(TLoadedPackage* package) {
  const auto found = std::find_if(FPackages.begin(), FPackages.end(),
                                  [package](const auto& loaded) { return loaded.get() == package; });
  if (found == FPackages.end()) return;
  std::unique_ptr<TLoadedPackage> going = std::move(*found);
  FPackages.erase(found);
  Release(*going);
}

void TPackageLoader::UnloadAll() {
  while (!FPackages.empty()) Unload(FPackages.back().get());
}
