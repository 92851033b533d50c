/*
 * Keeps the combo box in step with the bookmarks by storing each entry's address in its row and
 * finding the row again by that address. Changes to the rows run with the box's signals blocked,
 * so they do not look like a choice by the user. They end in UpdateState, which derives the
 * enabled state and the colour from what the box then holds.
 */
#include "BookmarkCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QSignalBlocker>

#include "DisplayText.h"
#include "SysUtils.h"

namespace {

constexpr int EntryRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1;  // the row's text as bytes, for the order

}  // namespace

TBookmarkCombo::TBookmarkCombo(QComboBox& box) : FBox(box) { UpdateState(); }

int TBookmarkCombo::IndexOf(const TBookMarkListEntry* entry) const {
  return FBox.findData(QVariant::fromValue(reinterpret_cast<quintptr>(entry)), EntryRole);
}

TBookMarkListEntry* TBookmarkCombo::Entry(int index) const {
  // An index of -1, which Qt gives when nothing is selected, comes out as null.
  if (index < 0 || index >= FBox.count()) return nullptr;
  return reinterpret_cast<TBookMarkListEntry*>(FBox.itemData(index, EntryRole).value<quintptr>());
}

void TBookmarkCombo::SetRow(const TBookMarkListEntry* entry, const std::string& text) {
  const QSignalBlocker blocker(FBox);
  // Remembered by entry, because removing and inserting rows shifts the indexes.
  const TBookMarkListEntry* selected = Entry(FBox.currentIndex());
  // The old row goes first, since a changed text may belong at another place in the order.
  if (const int old = IndexOf(entry); old >= 0) FBox.removeItem(old);
  int at = 0;
  while (at < FBox.count() &&
         AnsiCompareText(FBox.itemData(at, TextRole).toByteArray().toStdString(), text) <= 0)
    ++at;
  FBox.insertItem(at, DisplayText(text), QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
  FBox.setItemData(at, QByteArray::fromStdString(text), TextRole);
  // Qt selects the first row put into an empty box; the program selects none.
  FBox.setCurrentIndex(selected ? IndexOf(selected) : -1);
  UpdateState();
}

void TBookmarkCombo::DeleteRow(const TBookMarkListEntry* entry) {
  if (const int index = IndexOf(entry); index >= 0) {
    const QSignalBlocker blocker(FBox);
    FBox.removeItem(index);
    UpdateState();
  }
}

void TBookmarkCombo::ClearRows() {
  const QSignalBlocker blocker(FBox);
  FBox.clear();
  FBox.setCurrentIndex(-1);
  UpdateState();
}

void TBookmarkCombo::SetBlocked(bool blocked) {
  FBlocked = blocked;
  UpdateState();
}

void TBookmarkCombo::UpdateState() {
  const bool hasRows = FBox.count() > 0;
  FBox.setEnabled(hasRows && !FBlocked);
  // clWindow is the palette's base colour, clBtnFace its button colour.
  const QPalette application = QApplication::palette();
  // The colour depends on the rows alone: a blocked box that has rows is disabled but keeps the
  // window colour.
  const QColor colour = application.color(hasRows ? QPalette::Base : QPalette::Button);
  QPalette palette = FBox.palette();
  palette.setColor(QPalette::Base, colour);
  palette.setColor(QPalette::Button, colour);
  FBox.setPalette(palette);
}
