/*
 * Resolves both paths to full names, checks that they exist and prints the directive made from
 * them. The project stays empty when none is given.
 */
#include "IncludeCommand.h"

#include <cstdio>
#include <string>

#include "CommandLineOptions.h"
#include "FileSystem.h"
#include "IncludeDirective.h"
#include "SysUtils.h"

const char* const IncludeCommandUsage = "tarnwick include HEADER [--project PROJECT]";

namespace {

int Usage() {
  std::fprintf(stderr, "usage: %s\n", IncludeCommandUsage);
  return 2;
}


}  // namespace

int RunIncludeCommand(int argc, char** argv) {
  std::string header;
  std::string project;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --project without a value falls through to the next test and gives the usage
    // text, as does a second HEADER.
    if (arg == "--project" && i + 1 < argc)
      project = CommandLineFullName(argv[++i]);
    else if (arg.empty() || arg[0] == '-' || !header.empty())
      return Usage();
    else
      header = CommandLineFullName(arg);
  }
  if (header.empty()) return Usage();
  for (const std::string& file : {header, project})
    if (!file.empty() && !FileExists(file)) {
      std::fprintf(stderr, "tarnwick: \"%s\" is not a file.\n", file.c_str());
      return 2;
    }
  const std::string directive = IncludeDirective(header, ExtractFileName(header), project);
  // Written exactly as built; no line end is added.
  std::fwrite(directive.data(), 1, directive.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 2;
}
