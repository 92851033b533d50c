#pragma once
// Every command of the main window as designed, in one table: its id (a constant the compiler
// checks), object name, caption, category, shortcut, image index in the command images, hint,
// check state, and the subsystem that builds it when that is not built yet. The window joins
// each row with its enabling rule and handler in one place (TBCBTarnwickForm::CommandBinding);
// menus, popups and tool bars name rows by their ids.
#include <QKeyCombination>
#include <QKeySequence>
#include <array>
#include <cstddef>
#include <functional>

enum class TCommandId {
  OpenAction,
  BCBHelpAction,
  CurrWordHelpAction,
  AdInCurrentAction,
  SelDirAction,
  OpenFileAction,
  CopyAction,
  StayOnTopAction,
  IDEShortCutAction,
  FindAction,
  FindNextAction,
  TogleCppHAction,
  IncludePGAction,
  IncludeProjectsAction,
  IncludeBPKAction,
  IncludeCppAction,
  IncludeHeaderAction,
  IncludeDelphiAction,
  ViewFormAction,
  RefresAction,
  FindInFilesAction,
  NextFoundAction,
  PreviousFoundAction,
  ClearFoundAction,
  EditProjectAction,
  SaveChangesAction,
  AddModuleAction,
  FileNameFilterAction,
  BookMarksAction,
  AddBookmarkAction,
  StatAction,
  FindFolderAction,
  AddNewRootAction,
  RunFileManager,
  CopyIncludeHFileAction,
  HideTreeAction,
  HideEditViewAction,
  HideAction,
  MSDNHelpAction,
  MarkReadOnlyAction,
  UnmarkReadOnlyAction,
  AddToIncludeAction,
  AddToLibAction,
  GoUpperDirAction,
  ExpertsHelp1,
  AboutBCBTarnwick1,
  ExpertWEBpage1,
  Count
};

inline constexpr std::size_t CommandCount = static_cast<std::size_t>(TCommandId::Count);

// In the lists of menus and tool bars: a separator in place of a command.
inline constexpr TCommandId Separator = TCommandId::Count;

enum class TCheck { None, Unchecked, Checked };

// The subsystem that gives a command its behaviour; until it is built the command exists with
// its caption, hint, image and shortcut, and stays disabled.
enum class TBuiltBy { Window, Ide, Help };

struct TCommandRow {
  TCommandId Id;
  const char* Name;
  const char* Caption;
  const char* Category;
  QKeyCombination Shortcut;  // Qt::Key_unknown: none
  int Image;                 // -1: none
  const char* Hint;
  TCheck Check = TCheck::None;
  TBuiltBy BuiltBy = TBuiltBy::Window;

  QKeySequence ShortcutSequence() const {
    return Shortcut.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(Shortcut);
  }
  bool Built() const { return BuiltBy == TBuiltBy::Window; }
};

const std::array<TCommandRow, CommandCount>& CommandTable();
inline const TCommandRow& CommandRow(TCommandId id) {
  return CommandTable()[static_cast<std::size_t>(id)];
}

// The six kind commands and the bit of the kind filter each one's check mirrors.
struct TKindCommand {
  TCommandId Id;
  int Bit;
};
inline constexpr TKindCommand KindCommands[] = {
    {TCommandId::IncludePGAction, 1},     {TCommandId::IncludeProjectsAction, 2},
    {TCommandId::IncludeCppAction, 4},    {TCommandId::IncludeHeaderAction, 8},
    {TCommandId::IncludeBPKAction, 16},   {TCommandId::IncludeDelphiAction, 32}};

// What the window joins with a row: the enabling rule and the handler.
struct TCommandBinding {
  std::function<bool()> Enabled;
  std::function<void()> Execute;
};
