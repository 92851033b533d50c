// Packages that a host must refuse whole: another interface version, or a unit whose Register
// raises after an earlier unit registered its expert (ODD_KIND picks which).
#include <stdexcept>

#include "PackageInterface.h"
#include "ToolsApi.h"

namespace {

class TOddExpert : public TIExpert {
public:
  TOddExpert() { ++Alive; }
  ~TOddExpert() override { --Alive; }
  std::string GetName() override { return "Odd"; }
  std::string GetAuthor() override { return {}; }
  std::string GetComment() override { return {}; }
  std::string GetPage() override { return {}; }
  long GetGlyph() override { return 0; }
  int GetStyle() override { return esAddIn; }
  int GetState() override { return esEnabled; }
  std::string GetIDString() override { return "ODD"; }
  std::string GetMenuText() override { return {}; }
  void Execute() override {}
  static int Alive;
};
int TOddExpert::Alive = 0;

void RegisterOdd() { RegisterLibraryExpert(new TOddExpert); }
void RegisterThrowing() { throw std::runtime_error("no room"); }

const TPackageUnit Units[] = {{"OddUnit", &RegisterOdd}, {"ThrowingUnit", &RegisterThrowing}};
const TPackageInfo Info{ODD_VERSION, "Odd package", ODD_UNITS, Units};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) const TPackageInfo* TarnwickPackageInfo() { return &Info; }
__attribute__((visibility("default"))) void TarnwickPackageStart() {}
// A unit stop that finds an expert still alive would mean a half-unloaded package.
__attribute__((visibility("default"))) void TarnwickPackageStop() {
  if (TOddExpert::Alive != 0) throw std::logic_error("experts left");
}
}
