// Find in files and its results list, and the search in the viewed file ("Find", "Find
// next", and the search for an event handler's source that the form draft asks for).
#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "DisplayText.h"
#include "FoundModel.h"
#include "GetFindParsWindow.h"
#include "MinimizeName.h"
#include "QtTreeItems.h"
#include "SearchBranch.h"
#include "ShowProgress.h"
#include "SysUtils.h"
#include "WindowMessageSink.h"
#include "WorkerSlot.h"

namespace {

QString NotFoundText(const std::string& pattern) {
  return "Search value \"" + DisplayText(pattern) + "\" not found!";
}

// A pattern ends at its first line end: the dialog's box holds one line.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

// --- find in files ---------------------------------------------------------------------------

TFileTreeNode* TBCBTarnwickForm::FindBranch(int flags, bool& recursive) const {
  const int mode = FindModeOf(flags);
  recursive = mode != fmCurrentFolder;
  QTreeWidgetItem* selected = SelectedItem();
  if (!selected || (mode != fmCurrentFolder && mode != fmCurrentFolderAndBelow)) return RootNode.get();
  QTreeWidgetItem* start = KindOf(selected) == fkFolder ? selected : selected->parent();
  TFileTreeNode* node = start ? NodeOf(start) : nullptr;
  return node ? node : RootNode.get();
}

bool TBCBTarnwickForm::FindInFiles(const std::string& pattern, int flags) {
  bool recursive = true;
  TFileTreeNode* branch = FindBranch(flags, recursive);
  ClearFoundRows();
  auto run = std::make_shared<TWorkerRun>(FSink);
  FFindRun = run->Number();
  const QString text = QString("Searching \"%1\" in the \"%2\" ...")
                           .arg(DisplayText(pattern), DisplayText(branch->GetFullPath()));
  auto progress = std::make_unique<TShowProgress>(text, this, aviFindFile, true);
  // The run owns copies of the pattern and flags until its thread has ended.
  const TCFindCtx ctx{branch, FirstLine(pattern), recursive, flags};
  if (!RunWorker(run, [ctx](TWorkerRun& r) { FindBranchThread(r, ctx); }, ProgressCancelled))
    return false;
  HideProgress();
  if (!WorkerRunning()) QCoreApplication::sendPostedEvents(this);  // every hit before counting
  const bool found = FoundRowCount() > 0;
  if (!found) MessageDlg(NotFoundText(pattern), TMsgDlgType::mtError, mbOK, this);
  return found;
}

void TBCBTarnwickForm::FindInFilesActionExecute() {
  QByteArray codePage;  // of a text taken from the viewer
  if (Viewer && Viewer->SelAvail()) {
    SearchText = FirstLine(Viewer->InFileEncoding(Viewer->SelText()));
    codePage = Viewer->ShownCodePage;
  }
  if (!GetFindParameters(this, SearchText, FindFlags, fuFindInFiles, codePage) || SearchText.empty()) return;
  FindNextInTree = false;
  TAction* command = Action(TCommandId::FindInFilesAction);
  command->setEnabled(false);
  FindRunning = true;
  const bool found = FindInFiles(SearchText, FindFlags);
  if (WorkerRunning()) {
    // The worker did not stop in time: the tree stays locked until it has ended.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll] {
      if (WorkerRunning()) return;
      poll->deleteLater();
      FindRunning = false;
      ActionList1->Update();
    });
    poll->start(50);
  } else {
    FindRunning = false;
  }
  ActionList1->Update();
  if (found && !ProgressClosedByUser() && FoundRowCount() > 0) SelectFoundRow(0);
}

void TBCBTarnwickForm::HandleFoundItems(const TWorkerMessage& message) {
  TFoundBatch* batch = FoundBatchOf(message);
  if (message.Run != FFindRun || !batch) return;  // hits of another run go with their message
  const bool first = FoundModel->Count() == 0;
  FoundModel->Append(batch->Hits);
  if (first && ListView1->isHidden()) {
    ListView1->show();  // its splitter handle shows with it
    const int total = Splitter2->height();
    Splitter2->setSizes({std::max(1, total - FoundLvHeight), FoundLvHeight});
  }
}

QString TBCBTarnwickForm::FoundCellText(int row, int column) const {
  const QString text = FoundModel->data(FoundModel->index(row, column), Qt::DisplayRole).toString();
  if (column != TFoundModel::FileColumn) return text;
  return TFoundPathDelegate::ShortenedPath(text, ListView1->fontMetrics(),
                                           ListView1->header()->sectionSize(0));
}

// The File column is shortened as it is painted: a new width only needs a repaint.
void TBCBTarnwickForm::ReshortenFoundPaths() { ListView1->viewport()->update(); }

void TBCBTarnwickForm::ClearFoundRows() {
  const QSignalBlocker blocker(ListView1->selectionModel());
  FoundModel->Clear();  // every hit goes at once
}

int TBCBTarnwickForm::FoundRowCount() const { return FoundModel->Count(); }

int TBCBTarnwickForm::CurrentFoundRow() const {
  const QModelIndex current = ListView1->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TBCBTarnwickForm::SelectFoundRow(int row) {
  ListView1->setCurrentIndex(FoundModel->index(row, 0));
}

void TBCBTarnwickForm::ListView2SelectItem(int row) {
  if (row < 0 || row >= FoundModel->Count()) return;
  RequestProgressClose();
  if (!FileViewShown()) ShowFileView(true);
  // A copy: showing the file runs the window's message handling, which may add rows.
  const TCFFound found = FoundModel->Hit(row);
  QTreeWidgetItem* node = FindNodeByPath(LowerCase(found.FoundPath), found.FoundPath);
  // Names that differ only in letter case are two files here: take the node of this one.
  if (node && FullPathOf(node) == found.FoundPath)
    TreeView1->setCurrentItem(node);
  else if (Viewer)
    Viewer->ShowFile(found.FoundPath, TSourceViewer::FileKindOfName(found.FoundPath));
  // The hit is placed only when the viewer now shows its file.
  if (Viewer && Viewer->ShownFileName == found.FoundPath && Viewer->LineCount() > 0) {
    const int line = static_cast<int>(std::min<long long>(found.FoundLine, Viewer->LineCount() - 1));
    Viewer->ScrollLineIntoView(line);
    Viewer->SetCaret(line, 0);
    SelectSearchTextInLine(line);
  }
  ListView1->scrollTo(FoundModel->index(row, 0));
}

void TBCBTarnwickForm::SelectSearchTextInLine(int line) {
  if (SearchText.empty()) return;
  const QString lineText = QString::fromStdString(Viewer->LineText(line));
  const QString wanted = Viewer->FromFileEncoding(SearchText);
  const Qt::CaseSensitivity sensitivity =
      (FindFlags & ffIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const qsizetype at = lineText.indexOf(wanted, 0, sensitivity);
  if (at >= 0) Viewer->SelectInLine(line, static_cast<int>(at), static_cast<int>(wanted.size()));
}

void TBCBTarnwickForm::StepFoundRow(int step) {
  const int current = CurrentFoundRow();
  if (current < 0) return;
  const int next = current + step;
  if (next < 0 || next >= FoundRowCount()) return;
  SelectFoundRow(next);
}

bool TBCBTarnwickForm::FoundRowCanStep(int step) const {
  const int current = CurrentFoundRow();
  if (current < 0 || Busy || ListView1->isHidden()) return false;
  const int next = current + step;
  return next >= 0 && next < FoundRowCount();
}

void TBCBTarnwickForm::ClearFoundActionExecute() {
  FoundLvHeight = ListView1->height();
  ClearFoundRows();
  ListView1->hide();
}

// --- search in the viewed file ---------------------------------------------------------------

bool TBCBTarnwickForm::FindInViewer() {
  const bool found = Viewer->SearchReplace(SearchText, !(FindFlags & ffIgnoreCase),
                                           FindFlags & ffWholeWords,
                                           !(FindFlags & ffFromCursor));
  if (found) {
    Viewer->Viewer->setFocus();
    return true;
  }
  MessageDlg(NotFoundText(SearchText), TMsgDlgType::mtError, mbOK, this, "Find");
  return false;
}

void TBCBTarnwickForm::FindActionExecute() {
  SearchText = FirstLine(
      Viewer->InFileEncoding(Viewer->SelAvail() ? Viewer->SelText() : Viewer->WordAtCaret()));
  if (!GetFindParameters(this, SearchText, FindFlags, fuFind, Viewer->ShownCodePage)) return;
  FindNextInTree = false;
  FindInViewer();
}

void TBCBTarnwickForm::FindNextActionExecute() {
  if (FindNextInTree) {
    FindFolderOrFile(false);
    return;
  }
  FindFlags |= ffFromCursor;
  FindInViewer();
}

bool TBCBTarnwickForm::FindEventHandler(const std::string& draftSourceFile,
                                        const std::string& className,
                                        const std::string& handlerName) {
  // The draft's own source file decides whether the module is a Delphi unit.
  bool delphi = TSourceViewer::FileKindOfName(draftSourceFile) == fkPascalSource;
  if (draftSourceFile.empty())
    if (QTreeWidgetItem* selected = SelectedItem()) delphi = KindOf(selected) == fkPascalSource;
  if (delphi) {
    SearchText = className + "." + handlerName;
    FindFlags |= ffIgnoreCase;
  } else {
    SearchText = className + "::" + handlerName;
    FindFlags &= ~ffIgnoreCase;
  }
  FindFlags |= ffWholeWords;
  FindFlags &= ~ffFromCursor;
  if (!FindInViewer()) return false;
  raise();
  activateWindow();
  return true;
}
