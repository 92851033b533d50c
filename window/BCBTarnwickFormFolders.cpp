// The start folder commands: the start folder box and its history, the folder chooser,
// "Upper folder", "Add as new root" and "Refresh branch".
#include <QComboBox>
#include <QTreeWidget>

#include "BCBTarnwickForm.h"
#include "DisplayText.h"
#include "QtTreeItems.h"
#include "SelectFolderForm.h"
#include "SysUtils.h"

void TBCBTarnwickForm::ChangeStartFolder(const std::string& newFolder) {
  // A copy: the text may be an entry of the history, which the add below moves.
  const std::string path = newFolder;
  if (path == StartFolder) return;
  if (!EndEditing()) {
    FillStartFolderBox();  // the box shows the folder the tree still holds
    return;
  }
  CurrentTreeNode = nullptr;
  ClearFoundRows();  // the find-in-files results belong to the old folder
  ListView1->hide();
  StartFolder = path;
  if (Viewer) Viewer->ClearView();
  ChangeBookmarkFolder(path);
  if (IdeRootDir.empty() || path != IncludeTrailingPathDelimiter(IdeRootDir) + "Examples") {
    DirHistory.Add(path);
    FillStartFolderBox();
  }
  LoadTree();
}

void TBCBTarnwickForm::FillStartFolderBox() {
  // Setting the box from the program fires no change.
  const QSignalBlocker blocker(ComboBox1);
  ComboBox1->clear();
  for (const std::string& folder : DirHistory.Items()) ComboBox1->addItem(DisplayText(folder));
  if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
}

void TBCBTarnwickForm::ComboBox1Change(int index) {
  if (Busy || FindRunning || index < 0 || index >= DirHistory.Count()) {
    FillStartFolderBox();  // a pick while a worker runs is undone
    return;
  }
  ChangeStartFolder(DirHistory[index]);
}

void TBCBTarnwickForm::SelDirActionExecute() {
  std::string folder = DirHistory.Count() > 0 && ComboBox1->currentIndex() >= 0
                           ? DirHistory[ComboBox1->currentIndex()]
                           : StartFolder;
  if (SelectFolder(folder, QString())) ChangeStartFolder(folder);
}

void TBCBTarnwickForm::GoUpperDirActionExecute() {
  const std::string parent = GetUpperDir(StartFolder);
  if (!parent.empty()) ChangeStartFolder(parent);
}

void TBCBTarnwickForm::AddNewRootActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  if (item && KindOf(item) == fkFolder) ChangeStartFolder(FullPathOf(item));
}

void TBCBTarnwickForm::RefresActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  if (!item) return;
  ReselectPath = FullPathOf(item);
  QTreeWidgetItem* folder = KindOf(item) == fkFolder ? item : item->parent();
  if (!folder || folder == RootTreeNode())
    LoadTree();
  else
    RefreshBranch(NodeOf(folder));
}

std::string TBCBTarnwickForm::SelectedFolderPath() const {
  QTreeWidgetItem* item = SelectedItem();
  if (!item) return "";
  if (KindOf(item) == fkFolder) return FullPathOf(item);
  return item->parent() ? FullPathOf(item->parent()) : "";
}
