#pragma once
// The main window's "Current bookmarks" box (ComboBox3) as the bookmark list sees it: rows
// kept sorted by their text as AnsiCompareText orders it (so "10 (...)" comes before
// "9 (...)"), no row selected by the program, enabled on the window colour while it has rows
// and the window is not busy, disabled on the button face colour otherwise.
#include "BookmarkEditor.h"

class QComboBox;

class TBookmarkCombo : public IBookmarkCombo {
public:
  explicit TBookmarkCombo(QComboBox& box);

  void SetRow(const TBookMarkListEntry* entry, const std::string& text) override;
  void DeleteRow(const TBookMarkListEntry* entry) override;
  void ClearRows() override;

  // While a scan runs the box takes no choice.
  void SetBlocked(bool blocked);
  TBookMarkListEntry* Entry(int index) const;

private:
  int IndexOf(const TBookMarkListEntry* entry) const;
  void UpdateState();

  QComboBox& FBox;
  bool FBlocked = false;
};
