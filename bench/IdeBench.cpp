// bench_ide PACKAGE CYCLES: loads and unloads the package CYCLES times in one host and prints
// the resident memory after the first cycle and after the last (ide.sh).
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "IdeHost.h"

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Whether the package's file is still mapped (the loader keeps a package's code once it ran).
bool Mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  const std::string name = path.substr(path.rfind('/') + 1);
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_ide PACKAGE CYCLES\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TIdeHost host;
  const int cycles = std::atoi(argv[2]);
  long first = 0;
  for (int i = 0; i < cycles; ++i) {
    std::string error;
    if (!host.LoadPackage(argv[1], error)) {
      std::fprintf(stderr, "bench_ide: %s\n", error.c_str());
      return 1;
    }
    host.UnloadPackages();
    QCoreApplication::processEvents();
    if (i == 0) first = ResidentKiB();
  }
  std::printf("rss_first_kib %ld\nrss_last_kib %ld\nmapped_after_unload %d\n", first, ResidentKiB(),
              Mapped(argv[1]) ? 1 : 0);
  return 0;
}
