#pragma once
// The host's command line: tarnwick-ide [--package PATH] [--tarnwick] [--screenshot FILE]
// [FILE...], and tarnwick-ide --list-experts [--package PATH].
#include <string>

int RunIdeCommand(int argc, char** argv);

// The package the host loads when the registry names none yet: libbcbtarnwick.so beside the
// executable, else in ../lib/tarnwick below its folder.
std::string DefaultPackagePath(const std::string& executableFolder);
