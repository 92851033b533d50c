/*
 * Keeps the bookmarks of one start folder as a sorted list and keeps an editor's numbered marks,
 * the rows of a combo box and a section of the INI file in step with it. Marks travel through the
 * editor: AddMark only asks it to place one, and its place and clear events make MarkPlaced and
 * MarkCleared change the entries and rows. An entry can exist without a mark, since the editor
 * shows only the current file's and has a limited set of numbers. Folders whose save failed wait
 * in FUnsaved until a later save succeeds.
 */
#include "BookMarkList.h"

#include <algorithm>
#include <limits>

#include "BookmarkStore.h"
#include "IniFile.h"
#include "StringList.h"
#include "SysUtils.h"

namespace {

std::string ComboText(const TBookMarkListEntry& entry) {
  return std::to_string(entry.MarkLine) + " (" + entry.MarkText + ")";
}

}  // namespace

// The old editor's handlers are removed first, so it can no longer change this list; null just
// detaches. The handlers capture this list, so the editor must not raise them after the list is
// gone. Marks are not redrawn here.
void TCBookMarkList::AttachEditor(IBookmarkEditor* editor) {
  if (editor == FEditor) return;
  if (FEditor) FEditor->OnPlaceBookmark = FEditor->OnClearBookmark = nullptr;
  FEditor = editor;
  if (!FEditor) return;
  FEditor->OnPlaceBookmark = [this](const TBookmarkMark& mark) { MarkPlaced(mark); };
  FEditor->OnClearBookmark = [this](const TBookmarkMark& mark) { MarkCleared(mark); };
}

void TCBookMarkList::SetCurrentFile(const std::string& name) {
  if (name == FCurrentFile) return;
  FCurrentFile = name;
  SyncEditorMarks();
}

// The switch is completed even when saving the old folder fails; the error is thrown only at the
// end. Say A cannot be saved on the way to B: A's entries are parked and B is loaded. Going back
// to A tries the save again, and if that fails too, B is parked and A's entries are taken back
// from memory.
void TCBookMarkList::ChangeFolder(const std::string& folder) {
  if (folder == FSetFolder) return;
  std::string failure;
  try {
    SaveMarks();
  } catch (const EBookmarkStoreError& error) {
    failure = error.what();
    // Kept for the next store; their rows leave the box with them.
    if (BookmarkCombo)
      for (const auto& entry : FEntries) BookmarkCombo->DeleteRow(entry.get());
    FUnsaved[FSetFolder] = std::move(FEntries);
    FEntries.clear();
  }
  FSetFolder = folder;
  // A successful save has emptied FUnsaved, so the file is current and can be loaded. Entries
  // still parked here are newer than the file and must win over it.
  if (auto kept = FUnsaved.find(folder); kept != FUnsaved.end()) {
    ClearMarks();
    FEntries = std::move(kept->second);
    FUnsaved.erase(kept);
  } else {
    LoadMarks();
  }
  if (!failure.empty()) throw EBookmarkStoreError(failure);
}

void TCBookMarkList::WriteSection(TIniFile& ini, const std::string& folder,
                                  const TEntries& entries) const {
  TIniDocument::TKeyValues values;
  values.reserve(entries.size());
  for (const auto& entry : entries)
    values.emplace_back(BookmarkKey(entry->MarkFile, entry->MarkLine),
                        BookmarkValue(entry->MarkLine, entry->MarkText));
  // The section's old keys go, the entries' come, in one pass. An entry the file cannot hold
  // (a line break or "=" in its path) is left out and lives for the run only.
  ini.WriteSection(BookmarkSection(folder), values);
}

// Returns false when there is no file or folder to save to. The parked folders are written along
// with the current one, and FUnsaved is emptied only after UpdateFile succeeds, so a failed write
// loses no entries.
bool TCBookMarkList::SaveMarks() {
  if (IniPath.empty() || FSetFolder.empty()) return false;
  TIniFile ini(IniPath);
  for (const auto& [folder, entries] : FUnsaved) WriteSection(ini, folder, entries);
  WriteSection(ini, FSetFolder, FEntries);
  std::string error;
  if (!ini.UpdateFile(error))
    throw EBookmarkStoreError("Cannot write file \"" + IniPath + "\": " + error);
  FUnsaved.clear();
  return true;
}

// The old entries go before the file is read, so they are not kept if reading fails. Lines that do
// not parse are skipped, and a repeated mark keeps the last text.
bool TCBookMarkList::LoadMarks() {
  if (IniPath.empty() || FSetFolder.empty()) return false;
  ClearMarks();
  try {
    const TIniFile ini(IniPath);
    TStringList values;
    ini.ReadSectionValues(BookmarkSection(FSetFolder), values);
    for (int i = 0; i < values.Count(); ++i) {
      const std::optional<TStoredMark> mark = ParseStoredMark(values.Names(i), values.ValueFromIndex(i));
      if (mark) FindOrAddMark(mark->File, mark->Line).MarkText = mark->Text;
    }
  } catch (const std::exception&) {
    // An unreadable file reads as what was read so far.
  }
  return true;
}

// Finds the first entry not before FILE and LINE. The null search value is a dummy: the comparison
// takes the wanted position from the captured arguments, which saves building an entry.
TCBookMarkList::TEntries::const_iterator TCBookMarkList::LowerBound(const std::string& file,
                                                                    std::int32_t line) const {
  return std::lower_bound(FEntries.begin(), FEntries.end(), nullptr,
                          [&](const std::unique_ptr<TBookMarkListEntry>& entry, std::nullptr_t) {
                            return CompareMarks(entry->MarkFile, entry->MarkLine, file, line) < 0;
                          });
}

// Compares addresses only and never reads through ENTRY, so a pointer that is not in the list
// simply gives end().
TCBookMarkList::TEntries::iterator TCBookMarkList::Position(const TBookMarkListEntry* entry) {
  return std::find_if(FEntries.begin(), FEntries.end(),
                      [entry](const auto& item) { return item.get() == entry; });
}

TBookMarkListEntry* TCBookMarkList::FindMark(const std::string& file, std::int32_t line) const {
  // The list is kept in its order, so the search for an equal entry can halve.
  const auto at = LowerBound(file, line);
  if (at == FEntries.end() || CompareMarks((*at)->MarkFile, (*at)->MarkLine, file, line) != 0)
    return nullptr;
  return at->get();
}

// Inserting at the lower bound keeps the order that FindMark's halving needs. Entries are held by
// pointer, so the returned reference stays valid while the vector grows or shifts, until that
// entry is deleted.
TBookMarkListEntry& TCBookMarkList::FindOrAddMark(const std::string& file, std::int32_t line) {
  if (TBookMarkListEntry* found = FindMark(file, line)) return *found;
  auto entry = std::make_unique<TBookMarkListEntry>(file, line);
  const auto at = LowerBound(entry->MarkFile, line);
  return **FEntries.insert(at, std::move(entry));
}

// The row goes first, while the entry it is keyed by still exists. The editor's mark is not
// touched; RemoveMark handles both.
void TCBookMarkList::DeleteMark(TBookMarkListEntry* entry) {
  const auto at = Position(entry);
  if (at == FEntries.end()) return;
  if (BookmarkCombo) BookmarkCombo->DeleteRow(entry);
  FEntries.erase(at);
}

void TCBookMarkList::ClearMarks() {
  if (BookmarkCombo)
    for (const auto& entry : FEntries) BookmarkCombo->DeleteRow(entry.get());
  FEntries.clear();
}

void TCBookMarkList::SyncEditorMarks() {
  if (!FEditor) return;
  // Clearing the editor can raise a clear event for each mark, and MarkCleared would then delete
  // the entries about to be redrawn; the flag makes it ignore them.
  FSyncing = true;
  FEditor->ClearAllBookMarks();
  FSyncing = false;
  if (BookmarkCombo) BookmarkCombo->ClearRows();
  if (FCurrentFile.empty()) return;
  std::vector<std::int32_t> lines;
  // The smallest possible line lands on the file's first entry, and its other entries follow
  // directly.
  for (auto at = LowerBound(FCurrentFile, std::numeric_limits<std::int32_t>::min());
       at != FEntries.end() && SameText((*at)->MarkFile, FCurrentFile); ++at)
    lines.push_back((*at)->MarkLine);
  // Lines, not entries: placing a mark may add nothing, but the loop must not walk a list
  // that a handler could change.
  for (std::int32_t line : lines) AddMark(line, false);
}

// Takes the lowest free number: with 0, 1 and 3 held, the new mark gets 2. With onlyIfNew, a line
// that already has an entry is left alone.
void TCBookMarkList::AddMark(int line, bool onlyIfNew) {
  if (!FEditor) return;
  if (onlyIfNew && FindMark(FCurrentFile, line)) return;
  bool held[BookmarkNumbers] = {};
  for (const TBookmarkMark& mark : FEditor->Marks())
    if (mark.Number >= 0 && mark.Number < BookmarkNumbers) held[mark.Number] = true;
  const auto free = std::find(std::begin(held), std::end(held), false);
  if (free == std::end(held)) return;  // all ten in use: the entry stays without a mark
  FEditor->SetBookMark(static_cast<int>(free - std::begin(held)), line);
}

void TCBookMarkList::MarkPlaced(const TBookmarkMark& mark) {
  if (FCurrentFile.empty()) {
    // The empty view shows no file a bookmark could name.
    FEditor->ClearBookMark(mark.Number);
    return;
  }
  // A redraw also comes through here for existing entries, so their text is refreshed from the
  // editor's present line.
  TBookMarkListEntry& entry = FindOrAddMark(FCurrentFile, mark.Line);
  entry.MarkText = Trim(FEditor->LineTextStart(mark.Line, MaxMarkText));
  if (BookmarkCombo) BookmarkCombo->SetRow(&entry, ComboText(entry));
}

void TCBookMarkList::MarkCleared(const TBookmarkMark& mark) {
  if (FSyncing) return;
  if (TBookMarkListEntry* entry = FindMark(FCurrentFile, mark.Line)) DeleteMark(entry);
}

// File and line are copied because clearing the mark deletes the entry, after which ENTRY must not
// be used.
void TCBookMarkList::RemoveMark(TBookMarkListEntry* entry) {
  if (!entry) return;
  const std::string file = entry->MarkFile;
  const std::int32_t line = entry->MarkLine;
  if (FEditor && SameText(file, FCurrentFile)) {
    for (const TBookmarkMark& mark : FEditor->Marks()) {
      if (mark.Line != line) continue;
      FEditor->ClearBookMark(mark.Number);  // its clear event deletes the entry
      // Clearing has changed the editor's marks, so the loop must not go on.
      break;
    }
  }
  // Catches entries no clear event removed: those of another file, or those left without a number.
  if (TBookMarkListEntry* left = FindMark(file, line)) DeleteMark(left);
}

bool TCBookMarkList::GotoMark(TBookMarkListEntry* entry) {
  if (!FEditor || !OnOpenFile || !entry) return false;
  if (entry->MarkFile != FCurrentFile && !OnOpenFile(*this, *entry)) return false;
  FEditor->SetCaretLine(entry->MarkLine);
  FEditor->SetTopLine(std::max(1, entry->MarkLine - FEditor->LinesInWindow() / 2));
  return true;
}
