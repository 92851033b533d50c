#pragma once
// The bookmarks of the current start folder, kept in the list's order (file ignoring case,
// then line), stored per start folder in KLDExperts.ini, and kept in step with the marks of
// the viewer and the rows of the "Current bookmarks" box for the file the viewer shows.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BookMarkListEntry.h"
#include "BookmarkEditor.h"

// A write of the settings file that failed; the entries stay in memory.
class EBookmarkStoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TCBookMarkList {
public:
  using TEntries = std::vector<std::unique_ptr<TBookMarkListEntry>>;

  std::string IniPath;  // empty: nothing is stored
  IBookmarkCombo* BookmarkCombo = nullptr;
  std::function<bool(TCBookMarkList&, TBookMarkListEntry&)> OnOpenFile;

  const std::string& CurrentFile() const { return FCurrentFile; }
  const std::string& SetFolder() const { return FSetFolder; }
  IBookmarkEditor* MarkEditor() const { return FEditor; }

  int Count() const { return static_cast<int>(FEntries.size()); }
  TBookMarkListEntry& Items(int index) const { return *FEntries[static_cast<std::size_t>(index)]; }

  void AttachEditor(IBookmarkEditor* editor);
  void SetCurrentFile(const std::string& name);
  // Stores the old folder's bookmarks and reads the new one's. A failed store still changes
  // the folder (the old folder's entries are kept for the next store) and then throws.
  void ChangeFolder(const std::string& folder);
  // False when IniPath or SetFolder is empty. One atomic write of the folder's section (and
  // of any folder whose store failed before); throws EBookmarkStoreError when it fails.
  bool SaveMarks();
  bool LoadMarks();

  TBookMarkListEntry* FindMark(const std::string& file, std::int32_t line) const;
  TBookMarkListEntry& FindOrAddMark(const std::string& file, std::int32_t line);
  void DeleteMark(TBookMarkListEntry* entry);
  void ClearMarks();

  void SyncEditorMarks();
  void AddMark(int line, bool onlyIfNew);
  void RemoveMark(TBookMarkListEntry* entry);
  bool GotoMark(TBookMarkListEntry* entry);

  // The viewer's events.
  void MarkPlaced(const TBookmarkMark& mark);
  void MarkCleared(const TBookmarkMark& mark);

  static constexpr int MaxMarkText = 50;

private:
  TEntries::const_iterator LowerBound(const std::string& file, std::int32_t line) const;
  TEntries::iterator Position(const TBookMarkListEntry* entry);
  void WriteSection(class TIniFile& ini, const std::string& folder, const TEntries& entries) const;

  TEntries FEntries;
  std::string FCurrentFile;
  std::string FSetFolder;
  IBookmarkEditor* FEditor = nullptr;
  bool FSyncing = false;  // SyncEditorMarks clears the viewer's marks: no entry goes with them
  // Folders whose store failed, with their entries, written again with the next store.
  std::map<std::string, TEntries> FUnsaved;
};
