#pragma once
// The options shared by the subcommands that scan a tree: --filter BITS and --mask TEXT (also
// written --filter=BITS), single-letter flags, "--" to end the options, and positionals.
#include <optional>
#include <set>
#include <string>
#include <vector>

struct TScanOptions {
  int KindFilter = 63;
  std::string MaskText;
  std::set<char> Flags;                 // single-letter flags given (-i, -w, ...)
  std::vector<std::string> Positionals;
};

// Parses argv[first..argc); allowedFlags lists the single-letter flags the subcommand takes.
// Gives nothing on an unknown option, a missing or bad value.
std::optional<TScanOptions> ParseScanOptions(int argc, char** argv, int first,
                                             const std::string& allowedFlags);

// The operand of a subcommand that takes exactly one and no options; none when argv holds
// another count, an empty text or one that starts with "-".
std::optional<std::string> SingleOperand(int argc, char** argv);

// The full name of a path given on the command line, normalised, without a trailing
// delimiter (the root stays "/").
std::string CommandLineFullName(const std::string& path);
