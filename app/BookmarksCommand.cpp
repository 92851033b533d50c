/*
 * Uses the single operand as the section to load, collects the formatted entries in one string and
 * writes them in one go. The flush is checked before the count, so a failed write also gives 1.
 */
#include "BookmarksCommand.h"

#include <cstdio>
#include <optional>

#include "BookMarkList.h"
#include "CommandLineOptions.h"

const char* const BookmarksCommandUsage = "tarnwick bookmarks FOLDER";

int RunBookmarksCommand(int argc, char** argv, const std::string& iniPath) {
  const std::optional<std::string> operand = SingleOperand(argc, argv);
  if (!operand) {
    std::fprintf(stderr, "usage: %s\n", BookmarksCommandUsage);
    return 2;
  }
  TCBookMarkList list;
  list.IniPath = iniPath;
  // IniPath has to be set first, as the folder change works with that file.
  list.ChangeFolder(*operand);  // nothing stored before it: no write
  std::string out;
  for (int i = 0; i < list.Count(); ++i) {
    const TBookMarkListEntry& entry = list.Items(i);
    out += entry.MarkFile + ":" + std::to_string(entry.MarkLine) + ":" + entry.MarkText + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) return 1;
  return list.Count() > 0 ? 0 : 1;
}
