#include "WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "FileSystem.h"

std::string WindowProgramPath(const std::string& executableFolder) {
  const std::string beside = executableFolder + "/" + WindowProgramName;
  const std::string installed = executableFolder + "/../lib/tarnwick/" + WindowProgramName;
  return FileExists(installed) ? installed : beside;
}

int StartWindowProgram(char** argv) {
  // The running executable as the kernel knows it, never argv[0] or PATH: what runs next is
  // always the window program installed with this one.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "tarnwick: cannot find the window program: %s\n", error.message().c_str());
    return 2;
  }
  const std::string program = WindowProgramPath(self.parent_path().string());
  execv(program.c_str(), argv);
  std::fprintf(stderr, "tarnwick: cannot start the window program %s: %s\n", program.c_str(),
               std::strerror(errno));
  return 2;
}
