#pragma once
// The base of the package's experts: turns an expert into one command of the IDE, an action
// in the IDE's action list (caption, hint, image, shortcut) and a menu item bound to it next to
// a named item of the IDE's main menu. It keeps the action's enabled state and shortcut in
// step with the expert, and the shortcut per user in the registry under the expert's key.
// A timer shared by all experts refreshes their actions every 4000 ms.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActionList.h"
#include "MenuItem.h"
#include "ShortCut.h"
#include "ToolsApi.h"

class QTimer;

// The timer shared by the experts, with the handler its ticks call.
struct TSharedTimer {
  std::unique_ptr<QTimer> Timer;
  std::function<void(QObject* sender)> OnTimer;
};

// What a subclass gives its command (the construction values of each expert).
struct TIdeCommand {
  QString ActionName;
  QString Caption;
  QString Hint;  // "short|long"
  QString BitmapName;
  QString MenuItemName;
  QString AnchorName;
  int SeparatorBefore = 0;
  int SeparatorAfter = 0;
};

class TKLD_IDEMenuExpert : public TIExpert {
public:
  TKLD_IDEMenuExpert();
  ~TKLD_IDEMenuExpert() override;

  std::string GetName() override { return {}; }
  std::string GetAuthor() override { return {}; }
  std::string GetComment() override { return {}; }
  std::string GetPage() override { return {}; }
  long GetGlyph() override { return 0; }
  int GetStyle() override { return esAddIn; }
  int GetState() override { return esEnabled; }
  std::string GetIDString() override { return {}; }
  std::string GetMenuText() override { return {}; }
  void Execute() override {}
  // Slot 13: the action enabled exactly when the state has bit 0; a cleared shortcut comes back.
  virtual void RefreshIdeAction();

  TShortCut IdeShortCut() const { return FIdeShortCut; }
  const std::string& RegKeyName() const { return FRegKeyName; }
  TAction* IdeAction() const { return FIdeAction; }
  TMenuItem* MenuEntry() const { return FMenuEntry; }

  static TMenuItem* FindIdeMenuItem(TMenuItem* item, const QString& name);
  // The shared timer while one exists (for tests and the host's listing).
  static TSharedTimer* SharedTimer() { return FSharedTimer; }

protected:
  void ChangeIdeShortCut(TShortCut shortCut);
  void ApplyIdeShortCut();
  void ChangeRegKeyName(const std::string& name);
  bool LoadIdeShortCut();
  bool SaveIdeShortCut();
  TMenuItem* InsertIdeMenuItem(const QString& itemName, const QString& anchorName, TAction* action,
                               int before, int after);
  TAction* CreateIdeAction(const QString& actionName, const QString& caption, const QString& hint,
                           TShortCut shortCut, const QString& bitmapName);
  void SharedTimerTick(QObject* sender);
  // The last steps of a subclass's constructor: the action, its events and the menu item.
  void InstallIdeCommand(const TIdeCommand& command);

private:
  QPointer<TMenuItem> FMenuEntry;
  QPointer<TAction> FIdeAction;
  TShortCut FIdeShortCut = 0;
  std::string FRegKeyName;
  std::function<void(QObject*)> FChainedOnTimer;
  // The separators inserted with the menu item; they leave with it.
  std::vector<QPointer<TMenuItem>> FSeparators;

  static TSharedTimer* FSharedTimer;
};

// The registry value of an expert's shortcut: the key name followed by "ShortCut".
std::string ShortCutValueName(const std::string& regKeyName);
