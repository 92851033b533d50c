/*
 * Locates help files relative to the module holding this code: the dynamic linker names that
 * module, and HelpFileOfModule tries fixed places around its folder.
 */
#include "ExpertsHelpFile.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

#include "FileSystem.h"

std::string OwnModuleFileName() {
  Dl_info info{};
  link_map* module = nullptr;
  if (dladdr1(reinterpret_cast<const void*>(&OwnModuleFileName), &info, reinterpret_cast<void**>(&module),
              RTLD_DL_LINKMAP) == 0)
    return std::string();
  // The main program's link map has no name (dladdr would give argv[0]): ask the kernel.
  const bool inExecutable = !module || !module->l_name || module->l_name[0] == '\0';
  std::error_code ec;
  const std::filesystem::path resolved =
      std::filesystem::canonical(inExecutable ? "/proc/self/exe" : module->l_name, ec);
  return ec ? std::string() : resolved.string();
}

std::string HelpFileOfModule(const std::string& moduleFile, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(moduleFile).parent_path();
  const std::filesystem::path beside = folder / name;
  // For /opt/t/bin/app the second place is /opt/t/share/tarnwick/help; for
  // /opt/t/lib/tarnwick/x.so the third is. The ".." parts are folded by text alone, without
  // following symbolic links.
  for (const std::filesystem::path& candidate :
       {beside, folder / "../share/tarnwick/help" / name, folder / "../../share/tarnwick/help" / name}) {
    const std::string path = candidate.lexically_normal().string();
    if (FileExists(path)) return path;
  }
  return beside.string();
}
