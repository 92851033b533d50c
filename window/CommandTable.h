#pragma once
// Every command of the main window as designed: name, caption, category, shortcut, image
// index in the command images, hint and initial check. The enabling rules and handlers are
// the window's (BCBTarnwickFormCommands.cpp).
#include <QKeySequence>
#include <QString>
#include <vector>

struct TCommandSpec {
  const char* Name;
  const char* Caption;
  const char* Category;
  QKeySequence Shortcut;
  int Image;  // -1: none
  const char* Hint;
  bool Checkable = false;
  bool Checked = false;
};

const std::vector<TCommandSpec>& CommandTable();

// The six kind commands and the bit of the kind filter each one's check mirrors.
struct TKindCommand {
  const char* Name;
  int Bit;
};
inline constexpr TKindCommand KindCommands[] = {
    {"IncludePGAction", 1},     {"IncludeProjectsAction", 2}, {"IncludeCppAction", 4},
    {"IncludeHeaderAction", 8}, {"IncludeBPKAction", 16},     {"IncludeDelphiAction", 32}};

// The commands whose behaviour is not built yet: they exist, disabled.
bool CommandNotYetBuilt(const QString& name);
