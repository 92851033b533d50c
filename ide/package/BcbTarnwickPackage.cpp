// The package's entry points, its only exported symbols (exports.map hides the rest).
#include <QtGlobal>

#include "BcbTarnwickExpert.h"
#include "PackageContext.h"
#include "PackageInterface.h"

namespace {

// The units in start order: the main expert's first.
const TPackageUnit Units[] = {
    {"kldBcbTarnwickExpert", &RegisterBcbTarnwickExpert},
};

const TPackageInfo Info{PackageInterfaceVersion, "KLD BCB Tarnwick",
                        static_cast<int>(sizeof(Units) / sizeof(Units[0])), Units};

TPackageContext* Context = nullptr;

}  // namespace

// The resource macros declare their functions where they stand: outside any namespace.
static void InitImages() { Q_INIT_RESOURCE(ExpertImages); }
static void CleanupImages() { Q_CLEANUP_RESOURCE(ExpertImages); }

extern "C" {

__attribute__((visibility("default"))) const TPackageInfo* TarnwickPackageInfo() { return &Info; }

__attribute__((visibility("default"))) void TarnwickPackageStart() {
  if (Context) return;
  InitImages();
  Context = new TPackageContext;
}

__attribute__((visibility("default"))) void TarnwickPackageStop() {
  delete Context;
  Context = nullptr;
  CleanupImages();
}
}
