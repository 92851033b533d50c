#pragma once
// What the window benchmark drivers share: `--runs N FOLDER` on their command line, and
// settings in a folder of their own, never the user's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FileSystem.h"

struct TBenchArguments {
  int Runs = 5;
  std::string Folder;
};

// False, with the usage on standard error, for anything but `[--runs N] FOLDER`, a FOLDER that
// is no folder, or no settings folder to use.
inline bool ParseBenchArguments(int argc, char** argv, const char* name, TBenchArguments& arguments) {
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      arguments.Runs = std::clamp(std::atoi(argv[++i]), 1, 1000);
    else if (arguments.Folder.empty() && argv[i][0] != '-')
      arguments.Folder = argv[i];
    else
      usage = true;
  }
  if (usage || arguments.Folder.empty() || !DirectoryExists(arguments.Folder)) {
    std::fprintf(stderr, "usage: %s [--runs N] FOLDER\n", name);
    return false;
  }
  if (std::getenv("TARNWICK_CONFIG_HOME")) return true;
  static char config[] = "/tmp/tarnwick-bench-XXXXXX";
  if (mkdtemp(config) && setenv("TARNWICK_CONFIG_HOME", config, 1) == 0) return true;
  std::fprintf(stderr, "%s: no configuration folder\n", name);
  return false;
}
