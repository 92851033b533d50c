/*
 * Turns raw arguments into checked values for the subcommands. Nothing here prints: a refusal is
 * an empty optional, and the caller writes its own usage text.
 */
#include "CommandLineOptions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "SysUtils.h"

// Base 0 lets the prefix choose the notation, so "63", "0x3f" and "077" all give 63. Empty text is
// refused first because strtol would read it as 0, and errno is cleared because strtol sets it
// only on failure.
static std::optional<int> ParseFilterBits(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (errno != 0 || *end != 0 || value < 0 || value > 0x7fffffff) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<TScanOptions> ParseScanOptions(int argc, char** argv, int first,
                                             const std::string& allowedFlags) {
  TScanOptions options;
  bool optionsEnded = false;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" and an empty argument count as positionals too.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.Positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg, value;
    bool hasInlineValue = false;
    // The split is at the first '=', so "--mask=a=b" gives the value "a=b".
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasInlineValue = true;
    }
    if (name == "--filter" || name == "--mask") {
      if (!hasInlineValue) {
        if (i + 1 >= argc) return std::nullopt;
        // The next argument is taken as the value even when it starts with "-".
        value = argv[++i];
      }
      if (name == "--mask") {
        options.MaskText = value;
      } else {
        const std::optional<int> bits = ParseFilterBits(value);
        if (!bits) return std::nullopt;
        options.KindFilter = *bits;
      }
      continue;
    }
    // A group of single-letter flags such as -iw.
    if (arg[1] == '-') return std::nullopt;
    // One letter outside allowedFlags refuses the whole group.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      if (allowedFlags.find(arg[k]) == std::string::npos) return std::nullopt;
      options.Flags.insert(arg[k]);
    }
  }
  return options;
}

std::string CommandLineFullName(const std::string& path) {
  std::error_code error;
  // Normalising works on the text alone: in /src, "a/../b/" becomes "/src/b/" and then "/src/b".
  // If the absolute path can't be formed, the path is used as given.
  const std::string full = std::filesystem::absolute(path, error).lexically_normal().string();
  return ExcludeTrailingPathDelimiter(error ? path : full);
}

std::optional<std::string> SingleOperand(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') return std::nullopt;
  return std::string(argv[1]);
}
