// The form draft of the selected module: "View Module's Form" and the closing of the draft.
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

#include "BCBTarnwickForm.h"
#include "DFMView.h"
#include "DisplayText.h"
#include "FileSystem.h"
#include "SysUtils.h"

// Leaves quietly when nothing is selected, the icon shows no form or the form file is not found.
void TBCBTarnwickForm::ViewModuleForm(QTreeWidgetItem* item) {
  if (!item) return;
  const TFileTreeNode* node = NodeOf(item);
  if (node->ImageIndex != imgCppSourceWithForm && node->ImageIndex != imgPascalSourceWithForm)
    return;
  const std::string source = node->GetFullPath();
  // The form beside the source, spelled as found on disk.
  const std::string formPath =
      FindFileIgnoringCase(ExtractFilePath(source), ChangeFileExt(ExtractFileName(source), ".dfm"));
  // For "Main.cpp" the name sought is "Main.dfm", and a file stored as "MAIN.DFM" is found as
  // well.
  if (formPath.empty()) return;
  // There is one draft at a time: while one is open it is only brought to the front and nothing is
  // loaded. A view whose FForm is null has had its form closed and is dropped here.
  if (FDfmView) {
    if (TDraftVForm* open = FDfmView->FForm) {
      open->show();
      open->raise();
      open->activateWindow();
      return;
    }
    CloseDraftView();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StatusPanels[1]->setText("Loading \"" + DisplayText(formPath) + "\"...");
  FDfmView = std::make_unique<TCDFMView>(nullptr);
  // Set before the load, so the form has its handler from the start.
  FDfmView->SetOnGotoHandler(
      [this](TDraftVForm& sender, const std::string& className, const std::string& handler) {
        Guarded([&] { FindEventHandler(sender.SourceFileName, className, handler); });
      });
  FDfmView->LoadDFM(formPath);
  QApplication::restoreOverrideCursor();
  StatusPanels[1]->setText("");
}

void TBCBTarnwickForm::CloseDraftView() {
  if (!FDfmView) return;
  // The form is closed while the view that holds it still exists.
  if (TDraftVForm* open = FDfmView->FForm) open->close();
  FDfmView.reset();
}

bool TBCBTarnwickForm::DraftViewOpen() const { return FDfmView && FDfmView->FForm; }
