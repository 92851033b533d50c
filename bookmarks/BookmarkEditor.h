#pragma once
// What the bookmark list asks of the viewer: its ten numbered bookmark marks and the text
// they sit on. Lines are one-based here; the viewer converts them to its own.
#include <functional>
#include <string>
#include <vector>

inline constexpr int BookmarkNumbers = 10;  // marks 0 to 9

struct TBookmarkMark {
  int Number = 0;  // 0 to 9
  int Line = 0;    // one-based
};

class IBookmarkEditor {
public:
  virtual ~IBookmarkEditor() = default;

  virtual std::vector<TBookmarkMark> Marks() const = 0;
  // Places mark number on line (1 to the greater of 1 and the line count; another line is
  // refused with false). The number leaves the line it held, as if cleared there; a mark that
  // held the line before goes without a clear event. An accepted mark raises OnPlaceBookmark.
  virtual bool SetBookMark(int number, int line) = 0;
  // Removes mark number and raises OnClearBookmark with its line.
  virtual void ClearBookMark(int number) = 0;
  // Removes every mark without an event.
  virtual void ClearAllBookMarks() = 0;

  // The first maxChars characters of a line, in the shown file's own encoding.
  virtual std::string LineTextStart(int line, int maxChars) const = 0;
  virtual int CaretLine() const = 0;
  virtual void SetCaretLine(int line) = 0;
  virtual void SetTopLine(int line) = 0;
  virtual int LinesInWindow() const = 0;

  std::function<void(const TBookmarkMark&)> OnPlaceBookmark;
  std::function<void(const TBookmarkMark&)> OnClearBookmark;
};

// What the bookmark list asks of the "Current bookmarks" box: one row per bookmark, found by
// its entry. The box keeps its rows sorted by text and is enabled exactly while it has rows.
struct TBookMarkListEntry;
class IBookmarkCombo {
public:
  virtual ~IBookmarkCombo() = default;
  // Replaces the text of the entry's row, or adds a row for it.
  virtual void SetRow(const TBookMarkListEntry* entry, const std::string& text) = 0;
  virtual void DeleteRow(const TBookMarkListEntry* entry) = 0;
  virtual void ClearRows() = 0;
};
