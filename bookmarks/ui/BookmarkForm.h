#pragma once
// The modal bookmark window: every bookmark of the current start folder, one row each, with
// Goto, Add, Remove and Clear All. Changes go straight to the bookmark list.
#include <QDialog>
#include <functional>
#include <vector>

class QMenu;
class QPushButton;
class QTableWidget;
class TAction;
class TActionList;
class TCBookMarkList;
struct TBookMarkListEntry;

class TBookmarkForm : public QDialog {
  Q_OBJECT
public:
  // The list is shown, not owned.
  TBookmarkForm(TCBookMarkList& list, QWidget* owner);

  // Rebuilds the rows in the list's order, file names shortened to width pixels.
  void FillRows(int width);

  // Whether going to a bookmark may look its file up in the tree (not while a scan fills it).
  std::function<bool()> GotoAllowed = [] { return true; };

  QTableWidget* ListView1 = nullptr;
  QPushButton* Button1 = nullptr;  // Goto
  QPushButton* Button2 = nullptr;  // Add
  QPushButton* Button3 = nullptr;  // Remove
  QPushButton* Button4 = nullptr;  // Close
  QPushButton* Button5 = nullptr;  // Clear All
  QMenu* PopupMenu1 = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* GotoAction = nullptr;
  TAction* GotoAndCloseAction = nullptr;
  TAction* AddAction = nullptr;
  TAction* RemoveAction = nullptr;
  TAction* ClearAllAction = nullptr;

  TBookMarkListEntry* RowEntry(int row) const;
  std::vector<int> SelectedRows() const;

protected:
  // The list's viewport changed its size: "Filename" takes the new free width.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateActions();
  void CreateControls();
  QPushButton* ActionButton(const char* name, TAction* action);
  void ColumnResized(int column, int width);
  void SetRow(int row, TBookMarkListEntry& entry, int width, bool withText);
  QString ShortName(const TBookMarkListEntry& entry, int width) const;
  int RowOf(const TBookMarkListEntry* entry) const;
  void SelectOnly(int row);
  void FitFilenameColumn();

  void GotoActionExecute();
  void GotoAndCloseActionExecute();
  void AddActionExecute();
  void RemoveActionExecute();
  void ClearAllActionExecute();

  TCBookMarkList& FList;
  bool FFilling = false;
};
