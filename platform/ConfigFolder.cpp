/*
 * Picks the settings folder from the environment on each call and keeps no state. The first source
 * that serves wins, and a variable set to empty text counts as unset. No folder is checked for
 * existence.
 */
#include "ConfigFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty())
    return home;
  // Without HOME, the password database gives the home folder of the process's real user ID.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
    return entry->pw_dir;
  return std::string();
}

// The size test keeps the root itself: "///" becomes "/" and "/a//" becomes "/a", while empty text
// stays empty.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

// base + "/" + leaf, without doubling the slash of a base that is the root.
std::string JoinFolder(const std::string& base, const std::string& leaf) {
  const std::string trimmed = WithoutTrailingSlashes(base);
  return (trimmed == "/" ? std::string() : trimmed) + "/" + leaf;
}

}  // namespace

std::string ConfigFolder() {
  const std::string own = Environment("TARNWICK_CONFIG_HOME");
  if (!own.empty())
    return WithoutTrailingSlashes(own);
  // The XDG rules ignore a relative XDG_CONFIG_HOME.
  const std::string xdg = Environment("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg.front() == '/')
    return JoinFolder(xdg, "tarnwick");
  return JoinFolder(HomeFolder(), ".config/tarnwick");
}
