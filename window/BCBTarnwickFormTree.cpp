// The main window's tree: full scans and branch refreshes on the worker, the placement of the
// scanner's nodes, the filters, the lookup of a path, and the tree's own events.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "BCBTarnwickForm.h"
#include "CommandTable.h"
#include "DisplayText.h"
#include "FolderScanner.h"
#include "ImageLists.h"
#include "QtTreeItems.h"
#include "ShowProgress.h"
#include "SysUtils.h"
#include "WindowMessageSink.h"
#include "WorkerSlot.h"

namespace {

// Keeps the tree from repainting for the whole of a scan or rebuild.
class TTreeUpdate {
public:
  explicit TTreeUpdate(QTreeWidget* tree) : FTree(tree) { FTree->setUpdatesEnabled(false); }
  ~TTreeUpdate() { FTree->setUpdatesEnabled(true); }

private:
  QTreeWidget* FTree;
};

QString ScanText(const std::string& path) {
  return "Scanning folder \"" + DisplayText(path) + "\"...";
}

}  // namespace

void TBCBTarnwickForm::SetIdle(bool idle) {
  Busy = !idle;
  TreeView1->setCursor(idle ? Qt::ArrowCursor : Qt::WaitCursor);
  if (Viewer) Viewer->SetBusyCursor(!idle);
  ActionList1->Update();
  QCoreApplication::processEvents();
}

void TBCBTarnwickForm::DeleteAllTreeItems() {
  CloseDraftView();  // the draft belongs to an item that goes
  if (EditedNode) LeaveEditMode();  // and so does the edited node's
  FDeletingItems = true;
  FPopulation->DeleteAllItems(RootNode.get());
  FDeletingItems = false;
  CurrentTreeNode = nullptr;
}

void TBCBTarnwickForm::SyncPopulationFilters() {
  FPopulation->KindFilter = KindFilter;
  FPopulation->FileMask = FileMask;
  FPopulation->MaskApplied = Action(TCommandId::FileNameFilterAction)->isChecked();
}

void TBCBTarnwickForm::LoadTree() {
  if (WorkerRunning() || !EndEditing()) return;
  SyncPopulationFilters();
  ReselectPath = StartFolder;
  SetIdle(false);
  CurrentTreeNode = nullptr;
  TShowProgress progress(ScanText(StartFolder), this, aviFindFolder, false);
  TTreeUpdate update(TreeView1);
  // The items go before the nodes they show, with no message handled in between.
  DeleteAllTreeItems();
  RootNode->Clear();
  RootNode->Name = StartFolder;
  FPopulation->RootTreeNode = FPopulation->PlaceNode(nullptr, RootNode.get());
  RunScan(RootNode.get(), StartFolder);
  FPopulation->SortAll();
}

void TBCBTarnwickForm::RefreshBranch(TFileTreeNode* node) {
  if (!node || WorkerRunning() || !EndEditing()) return;
  SyncPopulationFilters();
  CurrentTreeNode = nullptr;
  QTreeWidgetItem* item = TQtTreeItems::Q(node->TreeNode);
  const std::string path = node->GetFullPath();
  SetIdle(false);
  {
    TTreeUpdate update(TreeView1);
    CloseDraftView();
    FDeletingItems = true;
    FPopulation->DeleteChildItems(node->TreeNode, node);
    node->Clear();
    TreeView1->setCurrentItem(nullptr);  // selected again below only when it still exists
    FDeletingItems = false;
    QCoreApplication::processEvents();
    TShowProgress progress(ScanText(path), this, aviFindFolder, false);
    RunScan(node, path);
    if (item) {
      FPopulation->Sort(node->TreeNode, true);
      item->setExpanded(true);
    }
    SelectPath(ReselectPath);
  }
}

void TBCBTarnwickForm::RunScan(TFileTreeNode* node, const std::string& path) {
  auto run = std::make_shared<TWorkerRun>(FSink);
  FScanRun = run->Number();
  const TCLoadBranchCtx ctx{node, path, run};
  if (!RunWorker(run, [ctx](TWorkerRun&) { LoadBranchThread(ctx); }, ProgressCancelled)) {
    SetIdle(true);  // the thread could not be started: leave busy mode
    return;
  }
  WaitWhileBusy();
}

void TBCBTarnwickForm::WaitWhileBusy() {
  if (WorkerRunning()) {
    // The worker did not answer the stop request in time. It goes on to its next cancel
    // check; whatever it posts from now on is dropped, and the tree commands stay disabled
    // until it has ended.
    FScanRun = 0;
    SetIdle(true);
    return;
  }
  // The thread has ended, so every message it posted is queued, its end message last.
  QCoreApplication::sendPostedEvents(this);
  if (Busy) SetIdle(true);
}

void TBCBTarnwickForm::ShowFolderImage(QTreeWidgetItem* item, bool expanded) {
  if (KindOf(item) == fkFolder) item->setIcon(0, TreeImage(expanded ? imgFolderOpen : imgFolderClosed));
}

void TBCBTarnwickForm::HandleAddTreeNode(const TWorkerMessageEvent& event) {
  const TWorkerMessage& message = event.Message;
  if (message.Message == WM_ADDFOUNDITEM) return HandleFoundItems(message);
  if (message.Run != FScanRun) return;
  if (message.Message == WM_ADDTREENODE)
    FPopulation->HandleAddTreeNode(static_cast<TFileTreeNode*>(message.LParam));
  else if (message.Message == WM_WORKERDONE)
    SetIdle(true);
}

// The nodes of the expanded items below item (the items go in a rebuild, the nodes stay).
static void CollectExpanded(QTreeWidgetItem* item, std::vector<TFileTreeNode*>& expanded) {
  if (!item || !item->isExpanded()) return;
  expanded.push_back(TBCBTarnwickForm::NodeOf(item));
  for (int i = 0; i < item->childCount(); ++i) CollectExpanded(item->child(i), expanded);
}

void TBCBTarnwickForm::RebuildTree() {
  if (!EndEditing()) return;
  // Every folder that was open stays open, and the selected item stays in view.
  std::vector<TFileTreeNode*> expanded;
  CollectExpanded(RootTreeNode(), expanded);
  {
    TTreeUpdate update(TreeView1);
    try {
      DeleteAllTreeItems();
      SyncPopulationFilters();
      FPopulation->PlaceAll(RootNode.get());
      FPopulation->SortAll();
      for (TFileTreeNode* node : expanded)
        if (QTreeWidgetItem* item = TQtTreeItems::Q(node->TreeNode)) item->setExpanded(true);
      if (!ReselectPath.empty()) SelectPath(LowerCase(ReselectPath));
    } catch (const std::exception&) {
      // A rebuild that fails half-way leaves the items placed so far; the update still ends.
    }
  }
  if (QTreeWidgetItem* selected = SelectedItem()) TreeView1->scrollToItem(selected);
}

void TBCBTarnwickForm::ApplyKindFilter() {
  if (!EndEditing()) {
    // The edits stay, and the view with them: the checks go back to the filter it shows.
    for (const auto& [id, bit] : KindCommands) Action(id)->setChecked((KindFilter & bit) != 0);
    return;
  }
  CurrentTreeNode = nullptr;
  for (const auto& [id, bit] : KindCommands) {
    if (Action(id)->isChecked())
      KindFilter |= bit;
    else
      KindFilter &= ~bit;
  }
  if (QTreeWidgetItem* selected = SelectedItem()) ReselectPath = FullPathOf(selected);
  RebuildTree();
}

void TBCBTarnwickForm::ApplyFileMask() {
  TAction* maskCommand = Action(TCommandId::FileNameFilterAction);
  maskCommand->Update();
  if (!maskCommand->isEnabled()) return;
  if (maskCommand->isChecked()) {
    FileMask = MaskFromBoxText(ComboBox2->currentText().toStdString());
    if (FileMask.empty()) {
      maskCommand->setChecked(false);
      return;
    }
    MaskHistory.Add(FileMask);
  }
  ApplyKindFilter();
}

void TBCBTarnwickForm::ComboBox2KeyPress() {
  Action(TCommandId::FileNameFilterAction)->setChecked(false);
  MaskListDropped = false;
}

void TBCBTarnwickForm::ComboBox2EnterPressed() {
  // Enter applies the typed mask, as checking "Use filename filter" does.
  TAction* maskCommand = Action(TCommandId::FileNameFilterAction);
  maskCommand->Update();
  if (!maskCommand->isEnabled()) return;
  maskCommand->setChecked(true);
  ApplyFileMask();
}

void TBCBTarnwickForm::ComboBox2DropDown() {
  const QString text = ComboBox2->currentText();
  const QSignalBlocker blocker(ComboBox2);
  ComboBox2->clear();
  for (const std::string& mask : MaskHistory.Items()) ComboBox2->addItem(DisplayText(mask));
  ComboBox2->setEditText(text);
  MaskListDropped = true;
}

void TBCBTarnwickForm::ComboBox2Change() {
  TAction* maskCommand = Action(TCommandId::FileNameFilterAction);
  if (!MaskListDropped && !FMaskListJustClosed) {
    maskCommand->setChecked(false);
    return;
  }
  maskCommand->setChecked(true);
  MaskListDropped = false;
  FMaskListJustClosed = false;
  maskCommand->Update();
  ApplyFileMask();
}

QTreeWidgetItem* TBCBTarnwickForm::FindNodeByPath(const std::string& lowerPath,
                                                  const std::string& exactPath) const {
  // While a scan's worker runs it may still be appending to child lists: look nothing up. A
  // find only reads the model.
  const bool scanning = Busy || (WorkerRunning() && !FindRunning);
  return TQtTreeItems::Q(FPopulation->FindNodeByPath(lowerPath, scanning, ExtractFileName(exactPath)));
}

bool TBCBTarnwickForm::SelectPath(const std::string& fullPath) {
  QTreeWidgetItem* item = FindNodeByPath(LowerCase(fullPath), fullPath);
  if (!item) return false;
  for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
    parent->setExpanded(true);
  TreeView1->setCurrentItem(item);
  TreeView1->scrollToItem(item);
  PartnerFileName.clear();
  return true;
}

void TBCBTarnwickForm::TreeView1Change(QTreeWidgetItem* item) {
  if (FDeletingItems || !item) {
    // Items are going (or none is selected): only forget the one the viewer showed.
    CurrentTreeNode = nullptr;
    if (!FDeletingItems) CloseDraftView();
    return;
  }
  if (CurrentTreeNode && CurrentTreeNode != item && Viewer)
    NodeOf(CurrentTreeNode)->RememberedTopLine = Viewer->TopLine();
  if (!EndEditing()) return;  // the save failed: the edited node is selected again
  CloseDraftView();
  CurrentTreeNode = item;
  if (!Viewer) return;
  TFileTreeNode* node = NodeOf(item);
  switch (node->Kind) {
    case fkFolder:
      Viewer->ShowFolderReadme(node);
      break;
    case fkProjectGroup:
    case fkProject:
    case fkPackage:
      setWindowTitle("KLD BCB Tarnwick - \"" + item->text(0) + "\"");
      Viewer->ShowFile(node->GetFullPath(), fkProject);
      break;
    default:
      PartnerFileName.clear();
      Viewer->ShowSourceFile(node->GetFullPath());
      // Only a file that came: a missing one leaves the old text where it was.
      if (Viewer->ShownFileName == node->GetFullPath()) Viewer->SetTopLine(node->RememberedTopLine);
      break;
  }
}

void TBCBTarnwickForm::TreeView1DblClick() {
  if (!Action(TCommandId::OpenAction)->Execute()) Action(TCommandId::ViewFormAction)->Execute();
}
