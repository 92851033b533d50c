/*
 * Walks the loaded packages' experts and describes each in a tab-separated line, finding its menu
 * item through the action they share and then reading the item's neighbours from the parent menu.
 */
#include "ExpertListing.h"

#include "ActionList.h"
#include "IdeHost.h"
#include "MenuItem.h"
#include "ShortCut.h"

namespace {

// Searches depth first and returns the first item bound to this very action; the caller passes no
// null action.
TMenuItem* ItemOfAction(TMenuItem* item, const QAction* action) {
  if (!item) return nullptr;
  if (item->Action() == action) return item;
  for (int i = 0; i < item->Count(); ++i)
    if (TMenuItem* found = ItemOfAction(item->Items(i), action)) return found;
  return nullptr;
}

// The expert's own item shows its caption, the neighbours their names.
QString ShownName(TMenuItem* item, TMenuItem* subject) {
  if (item->IsSeparator()) return "-";
  return item == subject ? item->Caption() : item->Name();
}

// The item with the separators beside it and the item before them: its anchor.
QString Placement(TMenuItem* item) {
  TMenuItem* parent = item->Parent();
  if (!parent) return "(not in the menu)";
  // Among A, B, -, X, -, C the item X has index 3: first goes back over the separator to 2 and
  // then to B at 1, last goes on to 4, giving "B | - | X | -".
  const int index = parent->IndexOf(item);
  int first = index;
  while (first > 0 && parent->Items(first - 1)->IsSeparator()) --first;
  if (first > 0) --first;
  int last = index;
  while (last + 1 < parent->Count() && parent->Items(last + 1)->IsSeparator()) ++last;
  QStringList names;
  for (int i = first; i <= last; ++i) names << ShownName(parent->Items(i), item);
  const QString path = MenuItemPath(parent);
  return (path.isEmpty() ? QString() : path + " > ") + names.join(" | ");
}

}  // namespace

QStringList ExpertListing(TIdeHost& host) {
  QStringList lines;
  for (const auto& package : host.Packages().Packages()) {
    for (const TLoadedExpert& loaded : package->Experts) {
      TIExpert& expert = *loaded.Expert;
      const QString id = QString::fromStdString(expert.GetIDString());
      const QAction* action = loaded.Action;
      // An expert without an action is listed too, with code 0 and "(none)".
      const TShortCut shortCut = action ? KeySequenceToShortCut(action->shortcut()) : 0;
      const QString shortCutText = shortCut ? ShortCutToText(shortCut) : "(none)";
      TMenuItem* item = action ? ItemOfAction(host.MainMenu(), action) : nullptr;
      lines << QString("%1\t%2\t%3 %4\t%5")
                   .arg(QString::fromStdString(expert.GetName()), id, shortCutText)
                   .arg(shortCut)
                   .arg(item ? Placement(item) : QString("(no menu item)"));
    }
  }
  return lines;
}
