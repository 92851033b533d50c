/*
 * Loads the remembered pairs, asks for the partner and prints it. The pairs must be loaded before
 * the question, which otherwise could not draw on them. An empty answer means no partner.
 */
#include "PartnerCommand.h"

#include <cstdio>
#include <optional>

#include "CommandLineOptions.h"
#include "SourceHeaderPairs.h"

const char* const PartnerCommandUsage = "tarnwick partner PATH";

int RunPartnerCommand(int argc, char** argv, const std::string& iniPath) {
  const std::optional<std::string> operand = SingleOperand(argc, argv);
  if (!operand) {
    std::fprintf(stderr, "usage: %s\n", PartnerCommandUsage);
    return 2;
  }
  TSourceHeaderPairs pairs;
  pairs.LoadPairs(iniPath);
  const std::string partner = pairs.PartnerWithoutAsking(*operand);
  if (partner.empty()) return 1;
  std::fwrite(partner.data(), 1, partner.size(), stdout);
  std::fputc('\n', stdout);
  // A failed flush counts as not printed.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
