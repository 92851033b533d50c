/*
 * Locates the developer help collection file and its title, and stores a new choice. Reading walks
 * down three registry levels, where the value read at one level names the subkey to open next. The
 * default collection is tried only when the top key is absent. Writing fills the same levels from
 * the top down, so a later read can follow them.
 */
#include "HelpRegistration.h"

#include <cstdlib>
#include <filesystem>

#include "FileSystem.h"
#include "Registry.h"

namespace {

// The subkeys our own registration writes, named as HTML Help names them.
constexpr const char* OurLanguage = "0x0409";
constexpr const char* OurCollection = "0x0001";

}  // namespace

// A set TARNWICK_DEFAULT_HELP wins even when it is empty, and an empty one means no default at
// all. The title stays CppReferenceTitle whichever file is named. Both outputs are assigned only
// after the file is known to exist.
bool DefaultHelpCollection(std::string& fileName, std::string& title) {
  const char* overridden = std::getenv("TARNWICK_DEFAULT_HELP");
  const std::string file = overridden ? overridden : CppReferenceFile;
  if (file.empty() || !FileExists(file)) return false;
  fileName = file;
  title = CppReferenceTitle;
  return true;
}

bool ReadHelpRegistration(std::string& fileName, std::string& title) {
  TRegistry registry(HKEY_LOCAL_MACHINE);
  const std::string base = std::string("\\") + DeveloperCollectionsKey;
  // Only a missing top key leads to the default. A registration that exists but is broken further
  // down gives false instead, so it is not silently replaced by another collection.
  if (!registry.KeyExists(base)) return DefaultHelpCollection(fileName, title);
  if (!registry.OpenKeyReadOnly(base)) return false;
  try {
    const std::string language = registry.ReadString("Language");
    registry.CloseKey();
    const std::string languageKey = base + "\\" + language;
    if (!registry.OpenKeyReadOnly(languageKey)) return false;
    const std::string preferred = registry.ReadString("Preferred");
    registry.CloseKey();
    if (!registry.OpenKeyReadOnly(languageKey + "\\" + preferred)) return false;
    // Both values go into locals first, because the second read may throw after the first has
    // succeeded and the caller's texts must then stay unchanged.
    const std::string file = registry.ReadString("Filename");
    const std::string name = registry.ReadString("");
    fileName = file;
    title = name;
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

bool WriteHelpRegistration(const std::string& file, const std::string& title, std::string& error) {
  std::error_code ec;
  // With ec, a failure to find the absolute path is reported without throwing, and the name is
  // then stored as given. From /home/docs, "../a.qch" becomes "/home/a.qch".
  const std::string absolute = std::filesystem::absolute(file, ec).lexically_normal().string();
  const std::string base = std::string("\\") + DeveloperCollectionsKey;
  try {
    TRegistry registry(HKEY_LOCAL_MACHINE);
    // Turns a key that won't open into the same exception a failing write raises, so the one
    // handler below reports both.
    const auto write = [&](const std::string& key, const std::string& name, const std::string& value) {
      if (!registry.OpenKey(key, true)) throw ERegistryException("cannot open " + key);
      registry.WriteString(name, value);
    };
    write(base, "Language", OurLanguage);
    write(base + "\\" + OurLanguage, "Preferred", OurCollection);
    const std::string collection = base + "\\" + OurLanguage + "\\" + OurCollection;
    write(collection, "Filename", ec ? file : absolute);
    write(collection, "", title);
    registry.CloseKey();
    return true;
  } catch (const ERegistryException& failure) {
    error = failure.what();
    return false;
  }
}
