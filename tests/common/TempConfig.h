#pragma once
// Test fixtures' temporary folders: each test gets a fresh folder, and the configuration
// folder points into it, so no test touches the user's settings.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    FPath = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FPath, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& rel) const { return FPath + "/" + rel; }

  // Writes a file (and its folders) below the folder; returns its full path.
  std::string Write(const std::string& rel, const std::string& content = "") const {
    std::filesystem::path p = std::filesystem::path(FPath) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::string MakeDir(const std::string& rel) const {
    std::filesystem::path p = std::filesystem::path(FPath) / rel;
    std::filesystem::create_directories(p);
    return p.string();
  }

private:
  std::string FPath;
};

// A temporary configuration folder for the lifetime of the object.
class TTempConfig {
public:
  TTempConfig() { setenv("TARNWICK_CONFIG_HOME", FFolder.Path().c_str(), 1); }
  ~TTempConfig() { unsetenv("TARNWICK_CONFIG_HOME"); }
  const TTempFolder& Folder() const { return FFolder; }
  std::string Path() const { return FFolder.Path(); }

private:
  TTempFolder FFolder;
};
