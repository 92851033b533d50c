/*
 * Checks which folder ConfigFolder returns for combinations of three environment variables. Each
 * row of a table is applied to the real process environment, and guards put the previous values
 * back at the end. The environment belongs to the whole process, so no other thread may read or
 * change it while this runs.
 */
#include "ConfigFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or clears an environment variable for the test's lifetime.
class TEnvironmentGuard {
public:
  explicit TEnvironmentGuard(const char* name) : FName(name) {
    // An unset variable gives null and leaves FSaved empty, which lets the destructor tell "was
    // unset" from "was empty". The text is copied because a later setenv may invalidate the
    // pointer.
    if (const char* value = std::getenv(name))
      FSaved = value;
  }
  ~TEnvironmentGuard() {
    if (FSaved)
      setenv(FName, FSaved->c_str(), 1);
    else
      unsetenv(FName);
  }
  // Null removes the variable while "" sets it to an empty text. The table needs both, since an
  // empty variable must be passed over like an unset one.
  void Set(const char* value) const {
    if (value)
      setenv(FName, value, 1);
    else
      unsetenv(FName);
  }

private:
  const char* FName;
  std::optional<std::string> FSaved;
};

struct TFolderCase {
  const char* Own;   // TARNWICK_CONFIG_HOME
  const char* Xdg;   // XDG_CONFIG_HOME
  const char* Home;  // HOME
  const char* Expected;
};

TEST(ConfigFolderTest, FirstSetVariableWins) {
  const TEnvironmentGuard own("TARNWICK_CONFIG_HOME"), xdg("XDG_CONFIG_HOME"), home("HOME");
  const TFolderCase cases[] = {
      {"/tmp/own", "/tmp/xdg", "/home/u", "/tmp/own"},
      {"/tmp/own/", nullptr, "/home/u", "/tmp/own"},
      {"", "/tmp/xdg", "/home/u", "/tmp/xdg/tarnwick"},
      {nullptr, "/tmp/xdg/", "/home/u", "/tmp/xdg/tarnwick"},
      {nullptr, "relative", "/home/u", "/home/u/.config/tarnwick"},  // XDG ignores relative paths
      {nullptr, nullptr, "/home/u", "/home/u/.config/tarnwick"},
      {nullptr, nullptr, "/", "/.config/tarnwick"},
  };
  for (const TFolderCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    own.Set(c.Own);
    xdg.Set(c.Xdg);
    home.Set(c.Home);
    EXPECT_EQ(ConfigFolder(), c.Expected);
  }
}

}  // namespace
