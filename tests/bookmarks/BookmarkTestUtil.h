#pragma once
// The bookmark list's tests: a viewer and a "Current bookmarks" box in memory, and the
// settings file in a temporary configuration folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BookMarkList.h"
#include "FileContents.h"
#include "TempConfig.h"

// Keeps the viewer's rules for marks: ten numbers, lines 1 to the line count, one mark a
// line; a number that moves is cleared on its old line, a mark that gives way to another on
// its line goes silently.
class TMemoryEditor : public IBookmarkEditor {
public:
  std::vector<std::string> Lines;
  std::map<int, int> MarkLines;  // number -> line
  int Caret = 1;
  int Top = 1;

  std::vector<TBookmarkMark> Marks() const override {
    std::vector<TBookmarkMark> marks;
    for (const auto& [number, line] : MarkLines) marks.push_back({number, line});
    return marks;
  }
  bool SetBookMark(int number, int line) override {
    if (line < 1 || line > std::max<int>(1, static_cast<int>(Lines.size()))) return false;
    if (MarkLines.count(number) && MarkLines[number] != line) ClearBookMark(number);
    for (auto at = MarkLines.begin(); at != MarkLines.end();)
      at = at->second == line && at->first != number ? MarkLines.erase(at) : std::next(at);
    MarkLines[number] = line;
    if (OnPlaceBookmark) OnPlaceBookmark({number, line});
    return true;
  }
  void ClearBookMark(int number) override {
    const auto at = MarkLines.find(number);
    if (at == MarkLines.end()) return;
    const int line = at->second;
    MarkLines.erase(at);
    if (OnClearBookmark) OnClearBookmark({number, line});
  }
  void ClearAllBookMarks() override { MarkLines.clear(); }
  std::string LineTextStart(int line, int maxChars) const override {
    return line >= 1 && line <= static_cast<int>(Lines.size()) ? Lines[line - 1].substr(0, maxChars) : "";
  }
  int CaretLine() const override { return Caret; }
  void SetCaretLine(int line) override { Caret = line; }
  void SetTopLine(int line) override { Top = line; }
  int LinesInWindow() const override { return 20; }

  // Shows a file of count lines "line N" (and tells the list, as the viewer does).
  void Show(TCBookMarkList& list, const std::string& file, int count) {
    Lines.clear();
    for (int i = 1; i <= count; ++i) Lines.push_back("  line " + std::to_string(i) + "  ");
    list.SetCurrentFile(file);
  }
};

class TMemoryCombo : public IBookmarkCombo {
public:
  std::map<const TBookMarkListEntry*, std::string> Rows;
  void SetRow(const TBookMarkListEntry* entry, const std::string& text) override { Rows[entry] = text; }
  void DeleteRow(const TBookMarkListEntry* entry) override { Rows.erase(entry); }
  void ClearRows() override { Rows.clear(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& [entry, text] : Rows) texts.push_back(text);
    std::sort(texts.begin(), texts.end());
    return texts;
  }
};

// "FILE:LINE:TEXT" of every entry, in the list's order.
inline std::vector<std::string> Entries(const TCBookMarkList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) {
    const TBookMarkListEntry& entry = list.Items(i);
    entries.push_back(entry.MarkFile + ":" + std::to_string(entry.MarkLine) + ":" + entry.MarkText);
  }
  return entries;
}

class BookmarkTest : public ::testing::Test {
protected:
  void SetUp() override { List.IniPath = Config.Path() + "/KLDExperts.ini"; }
  // A list as the window makes it: viewer and box attached, the folder's bookmarks read.
  void Attach(TCBookMarkList& list, const std::string& folder) {
    list.IniPath = Config.Path() + "/KLDExperts.ini";
    list.BookmarkCombo = &Combo;
    list.AttachEditor(&Editor);
    list.ChangeFolder(folder);
  }
  void WriteIni(const std::string& text) const { std::ofstream(List.IniPath, std::ios::binary) << text; }
  std::string Ini() const { return ReadFile(List.IniPath); }

  TTempConfig Config;
  TMemoryEditor Editor;
  TMemoryCombo Combo;
  TCBookMarkList List;
};
