// The package's entry points, its only exported symbols (exports.map hides the rest).
#include "BcbTarnwickExpert.h"
#include "CMSDNHelpExpert.h"
#include "ExpertImages.h"
#include "PackageContext.h"
#include "PackageInterface.h"

namespace {

// The units in start order: the main expert's first, then the help expert's.
const TPackageUnit Units[] = {
    {"kldBcbTarnwickExpert", &RegisterBcbTarnwickExpert},
    {"CMSDNHelpExpert", &RegisterCMSDNHelpExpert},
};

const TPackageInfo Info{PackageInterfaceVersion, "KLD BCB Tarnwick",
                        static_cast<int>(sizeof(Units) / sizeof(Units[0])), Units};

TPackageContext* Context = nullptr;

}  // namespace


extern "C" {

__attribute__((visibility("default"))) const TPackageInfo* TarnwickPackageInfo() { return &Info; }

__attribute__((visibility("default"))) void TarnwickPackageStart() {
  if (Context) return;
  InitExpertImages();
  CMSDNHelpExpertUnitStart();
  Context = new TPackageContext;
}

__attribute__((visibility("default"))) void TarnwickPackageStop() {
  delete Context;
  Context = nullptr;
  CMSDNHelpExpertUnitStop();
  CleanupExpertImages();
}
}
