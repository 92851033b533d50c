#pragma once
// What a package exports to the host that loads it: three extern "C" entry points, found by
// name. The package info describes it and lists its units in start order, each with its
// Register; unit start and unit stop bracket the package's life (its process-wide state).
// A host loads only a package of its own interface version.

// Raised whenever the layout below or the interfaces of ToolsApi.h change.
inline constexpr int PackageInterfaceVersion = 1;

extern "C" {

struct TPackageUnit {
  const char* Name;
  void (*Register)();
};

struct TPackageInfo {
  int InterfaceVersion;
  const char* Description;
  int UnitCount;
  const TPackageUnit* Units;
};

using TPackageInfoFunction = const TPackageInfo* (*)();
using TPackageUnitsFunction = void (*)();
}

inline constexpr const char* PackageInfoEntry = "TarnwickPackageInfo";
inline constexpr const char* PackageUnitStartEntry = "TarnwickPackageStart";
inline constexpr const char* PackageUnitStopEntry = "TarnwickPackageStop";
