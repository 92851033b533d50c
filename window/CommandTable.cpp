/*
 * Holds the fixed description of every main window command as constant data and proves at compile
 * time that the data can be indexed by command id. The key helpers at the top build the shortcut
 * values which the rows then use, and a check after the table compares each row's id with its
 * position. CommandRow in the header depends on that match, because it turns an id straight into
 * an index and does no search. Nothing here changes at run time: enabling rules and handlers are
 * joined to the rows by the window, and a row only gives the starting check state.
 */
#include "CommandTable.h"

namespace {

using C = TCommandId;
// A single modifier converts to the flag set that the two-argument Key takes, so a row can pass
// Ctrl or Alt alone or join modifiers with the | operator.
constexpr Qt::KeyboardModifier Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier Alt = Qt::AltModifier;

constexpr QKeyCombination Key(Qt::Key key) { return QKeyCombination(key); }
// Modifiers come first, as in Key(Ctrl, Qt::Key_O). Both overloads are constexpr because the table
// is itself a constant expression, and a helper that could run only at run time would stop it from
// compiling.
constexpr QKeyCombination Key(Qt::KeyboardModifiers modifiers, Qt::Key key) {
  return QKeyCombination(modifiers, key);
}
// The marker for a command without a shortcut. ShortcutSequence compares the key with
// Qt::Key_unknown and returns an empty QKeySequence for it, so a row must use this value and not
// some other unused key, which would become a real shortcut.
constexpr QKeyCombination NoKey = QKeyCombination(Qt::Key_unknown);
// More than one row uses this combination, so changing it here changes the shortcut of all of
// them; to move just one command, give its row a Key of its own.
constexpr QKeyCombination CtrlShiftF = Key(Ctrl | Qt::ShiftModifier, Qt::Key_F);

// Values follow the field order of TCommandRow: id, name, caption, category, shortcut, image,
// hint, then the optional check state. A row that stops at the hint gets TCheck::None, which is
// distinct from Unchecked, and since no row gives a BuiltBy value, Built() is true for all of
// them. The array length comes from TCommandId::Count, so one row too many does not compile. A new
// command needs its id in the enum and its row here at the same position.
constexpr std::array<TCommandRow, CommandCount> Table = {{
    {C::OpenAction, "OpenAction", "Open Project", "Project", Key(Ctrl, Qt::Key_O), 0,
     "Open Project|Open selected project or project group"},
    {C::BCBHelpAction, "BCBHelpAction", "BCB Help", "Help", NoKey, 1, "BCB Help|Run BCB Help"},
    {C::CurrWordHelpAction, "CurrWordHelpAction", "Current word Help", "Help", Key(Qt::Key_F1), 2,
     "Current word Help|Help for the current word"},
    {C::AdInCurrentAction, "AdInCurrentAction", "Add in current group switched ON", "Project",
     NoKey, 3, "Add in current group switched ON|Add mode - in current projrect group",
     TCheck::Checked},
    {C::SelDirAction, "SelDirAction", "Select another folder", "Options", NoKey, 4,
     "Select another folder|Select another folder"},
    {C::OpenFileAction, "OpenFileAction", "Open File", "Project", NoKey, 5,
     "Open File|Open selcted source file"},
    {C::CopyAction, "CopyAction", "Copy", "View", Key(Ctrl, Qt::Key_Insert), 7,
     "Copy|Copy selection into clipboard"},
    {C::StayOnTopAction, "StayOnTopAction", "Stay On Top", "Options", NoKey, -1, "Stay On Top",
     TCheck::Unchecked},
    {C::IDEShortCutAction, "IDEShortCutAction", "Expert Options...", "Options", NoKey, -1,
     "Expert Options..."},
    {C::FindAction, "FindAction", "Find", "Search", Key(Alt, Qt::Key_S), 17, "Find"},
    {C::FindNextAction, "FindNextAction", "Find next", "Search", Key(Ctrl, Qt::Key_N), -1,
     "Find next"},
    {C::TogleCppHAction, "TogleCppHAction", "Togle source/header ", "View", NoKey, 15,
     "Togle source/header "},
    {C::IncludePGAction, "IncludePGAction", "Project groups", "Search", NoKey, 9,
     "Project groups|Include project groups in tree", TCheck::Checked},
    {C::IncludeProjectsAction, "IncludeProjectsAction", "Projects", "Search", NoKey, 8,
     "Projects|Include projects in tree", TCheck::Checked},
    {C::IncludeBPKAction, "IncludeBPKAction", "Packages", "Search", NoKey, 10,
     "Packages|Include packages in tree", TCheck::Checked},
    {C::IncludeCppAction, "IncludeCppAction", "C++ source files  ", "Search", NoKey, 12,
     "C++ source files|Include C++ source files in tree", TCheck::Checked},
    {C::IncludeHeaderAction, "IncludeHeaderAction", "Header files", "Search", NoKey, 11,
     "Header files|Include header files in tree", TCheck::Checked},
    {C::IncludeDelphiAction, "IncludeDelphiAction", "Delphi source files", "Search", NoKey, 13,
     "Delphi source files|Include Delphi source files in tree", TCheck::Checked},
    {C::ViewFormAction, "ViewFormAction", "View Module's Form", "View", CtrlShiftF, 14,
     "View Module's Form|View Form of the selected module"},
    {C::RefresAction, "RefresAction", "Refresh branch", "View", Key(Qt::Key_F5), 16,
     "Refresh branch|Reread selected tree branch"},
    {C::FindInFilesAction, "FindInFilesAction", "Find in files", "Search", Key(Ctrl, Qt::Key_F),
     18, "Find in files|Find in current tree's files  "},
    {C::NextFoundAction, "NextFoundAction", "Next found", "Search", Key(Alt, Qt::Key_F8), -1,
     "Next found"},
    {C::PreviousFoundAction, "PreviousFoundAction", "Previous found", "Search",
     Key(Alt, Qt::Key_F7), -1, "Previous found"},
    {C::ClearFoundAction, "ClearFoundAction", "Clear found results", "Search", NoKey, -1,
     "Clear found results"},
    {C::EditProjectAction, "EditProjectAction", "Edit source", "Project", Key(Ctrl, Qt::Key_E),
     -1, "Edit source file", TCheck::Unchecked},
    {C::SaveChangesAction, "SaveChangesAction", "Save Changes", "Project", Key(Ctrl, Qt::Key_S),
     -1, ""},
    // Ctrl with the number pad's plus.
    {C::AddModuleAction, "AddModuleAction", "Add module", "Project",
     Key(Ctrl | Qt::KeypadModifier, Qt::Key_Plus), 19,
     "Add module|Add module into current active project"},
    {C::FileNameFilterAction, "FileNameFilterAction", "Use filename filter", "Search",
     Key(Ctrl, Qt::Key_M), 20, "Use filename filter|Use filename filter in folders tree",
     TCheck::Unchecked},
    {C::BookMarksAction, "BookMarksAction", "Bookmark List...", "View", Key(Ctrl, Qt::Key_B), 23,
     "Bookmark List...|Show stored bookmarks list"},
    {C::AddBookmarkAction, "AddBookmarkAction", "Add bookmark", "View", NoKey, -1,
     "Add bookmark|Add bookmark to the current filename&linenumber"},
    {C::StatAction, "StatAction", "Folder Statistic...", "Options", NoKey, -1,
     "Folder Statistic...|View folder statistic.."},
    {C::FindFolderAction, "FindFolderAction", "Find folder or file", "Search", CtrlShiftF, 21,
     "Find folder or file|Find folder or file in the current tree"},
    {C::AddNewRootAction, "AddNewRootAction", "Add as new root", "View", NoKey, -1,
     "Add as new root|Add current folder as new root folder"},
    {C::RunFileManager, "RunFileManager", "Run file manager", "Options", CtrlShiftF, -1,
     "Run file manager|Run file manager for selected folder"},
    {C::CopyIncludeHFileAction, "CopyIncludeHFileAction", "Copy #inclde<...> to clipboard",
     "Project", Key(Ctrl, Qt::Key_C), 22, "Copy #inclde<...> to clipboard"},
    {C::HideTreeAction, "HideTreeAction", "Hide tree", "Options", NoKey, -1,
     "Hide tree|Hide files tree", TCheck::Unchecked},
    {C::HideEditViewAction, "HideEditViewAction", "Hide file view", "Options", NoKey, -1,
     "Hide file view", TCheck::Unchecked},
    {C::HideAction, "HideAction", "Show IDE Editor", "View", Key(Alt, Qt::Key_I), -1,
     "Show IDE Editor"},
    {C::MSDNHelpAction, "MSDNHelpAction", "MSDN Help", "Help", Key(Alt, Qt::Key_F1), 24,
     "MSDN Help"},
    {C::MarkReadOnlyAction, "MarkReadOnlyAction", "Mark as read only ", "Options", NoKey, -1,
     "Mark as read only|Mark selected file as read only "},
    {C::UnmarkReadOnlyAction, "UnmarkReadOnlyAction", "Clear read only", "Options", NoKey, -1,
     "Clear read only|Clear read only flag for selected file"},
    {C::AddToIncludeAction, "AddToIncludeAction", "Add path to \"Include\"", "Project", NoKey,
     -1, "Add path to \"Include\"| Add path to \"Include\" option of the active project"},
    {C::AddToLibAction, "AddToLibAction", "Add path to \"Lib\"", "Project", NoKey, -1,
     "Add path to \"Lib\"| Add path to \"Lib\" option of the active project"},
    {C::GoUpperDirAction, "GoUpperDirAction", "Upper folder", "Options", NoKey, 26,
     "Upper folder| Go to upper folder"},
    // The Help menu's plain items.
    {C::ExpertsHelp1, "ExpertsHelp1", "Expert's Help", "Help", NoKey, -1, ""},
    {C::AboutBCBTarnwick1, "AboutBCBTarnwick1", "About BCB Tarnwick Expert...", "Help", NoKey, -1, ""},
    {C::ExpertWEBpage1, "ExpertWEBpage1", "Expert's home page", "Help", NoKey, -1, ""},
}};

// The rows stand in the order of their ids, so an id indexes its row.
constexpr bool RowsInIdOrder() {
  // Compares each id's numeric value with its index: FindAction is the tenth enumerator, value 9,
  // so it must be Table[9]. Swapping two rows makes the first of them fail.
  for (std::size_t i = 0; i < Table.size(); ++i)
    if (static_cast<std::size_t>(Table[i].Id) != i) return false;
  return true;
}
// Catches a forgotten row too. The array would then be filled up at its end with a default row
// whose id is 0, that of OpenAction; with the last row left out, index 46 would hold id 0 and the
// build would stop here.
static_assert(RowsInIdOrder(), "command rows must follow the order of TCommandId");

}  // namespace

// Returns a reference to the one constant table, which lives as long as the program, so callers
// may keep references to rows. Separator has the value of Count, one past the last row, so lists
// that contain it must test for it before they look up a row.
const std::array<TCommandRow, CommandCount>& CommandTable() { return Table; }
