#include "PartnerCommand.h"

#include <cstdio>

#include "SourceHeaderPairs.h"

const char* const PartnerCommandUsage = "tarnwick partner PATH";

int RunPartnerCommand(int argc, char** argv, const std::string& iniPath) {
  if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s\n", PartnerCommandUsage);
    return 2;
  }
  TSourceHeaderPairs pairs;
  pairs.LoadPairs(iniPath);
  const std::string partner = pairs.PartnerWithoutAsking(argv[1]);
  if (partner.empty()) return 1;
  std::fwrite(partner.data(), 1, partner.size(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
