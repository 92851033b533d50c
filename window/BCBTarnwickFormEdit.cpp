// Editing a project file in the viewer: "Edit source" (or, on a source, the IDE's editor),
// "Save Changes", and the end of edit mode, with its save prompt, before anything replaces
// the viewer's text or the tree's items.
//
// A save never loses the file: the text goes back in the encoding it was read in (its code
// page refusing what it cannot hold), with its own line ends, through the one writer of
// stored files; a read-only file stays read-only, and a file changed on disk since it was
// loaded is overwritten only after a Yes. Edit mode starts only on text that writes back as
// the very bytes of the file.
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include "AtomicFile.h"
#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "DisplayText.h"
#include "QtTreeItems.h"

namespace {

QString Quoted(const std::string& path) { return "\"" + DisplayText(path) + "\""; }

void ReportCannot(const char* what, const std::string& path, const std::string& reason, QWidget* parent) {
  MessageDlg(QString("%1 %2: %3").arg(what, Quoted(path), DisplayText(reason)), TMsgDlgType::mtError, mbOK,
             parent);
}

bool IsProjectKind(TFileKind kind) {
  return kind == fkProjectGroup || kind == fkProject || kind == fkPackage;
}

}  // namespace

void TBCBTarnwickForm::SetIdeProjectCommands(IIdeProjectCommands* commands) {
  FIdeProjectCommands = commands;
}

void TBCBTarnwickForm::EditProjectActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  TFileTreeNode* node = NodeOf(item);
  if (node && IsProjectKind(node->Kind)) {
    if (EditedNode)
      SetEditedNode(nullptr);
    else if (Viewer->ShownFileName == node->GetFullPath())
      SetEditedNode(node);
  } else if (node && (node->Kind == fkCppSource || node->Kind == fkHeader || node->Kind == fkPascalSource)) {
    const std::string path = node->GetFullPath();
    std::optional<TEditorPosition> caret;
    if (Viewer->ShownFileName == path) caret = TEditorPosition{Viewer->CaretLine() + 1, Viewer->CaretColumn() + 1};
    IdeProjectCommands().ShowInIdeEditor(path, caret);
  }
  // Running the command toggled its check: the check says whether we edit.
  Action(TCommandId::EditProjectAction)->setChecked(EditedNode != nullptr);
}

bool TBCBTarnwickForm::SetEditedNode(TFileTreeNode* node) {
  if (node == EditedNode) return true;
  if (EditedNode && !SaveChangesPrompt()) return false;
  if (EditedNode) LeaveEditMode();
  return !node || EnterEditMode(node);
}

bool TBCBTarnwickForm::SaveChangesPrompt() {
  if (!Viewer || !Viewer->IsModified()) return true;
  const QString question = QString("Save changes of the \"%1\"?").arg(DisplayText(EditedNode->Name));
  if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, this) != mrYes) return true;
  if (SaveChangesActionExecute()) return true;
  // The text stays, and with it edit mode and the edited node's selection.
  if (QTreeWidgetItem* item = TQtTreeItems::Q(EditedNode->TreeNode); item && SelectedItem() != item) {
    const QSignalBlocker blocker(TreeView1);
    TreeView1->setCurrentItem(item);
    CurrentTreeNode = item;
  }
  return false;
}

bool TBCBTarnwickForm::EnterEditMode(TFileTreeNode* node) {
  const std::string path = node->GetFullPath();
  const TFileReadResult file = Viewer->ReadFile(path);
  if (!file.Ok) {
    ReportCannot("Cannot edit", path, file.Error, this);
    return false;
  }
  if (file.Bytes.find('\0') != std::string::npos) {
    ReportCannot("Cannot edit", path, "it holds a NUL byte, which the viewer cannot keep as it is", this);
    return false;
  }
  std::string shown, error;
  if (!Viewer->EncodedText(shown, error) || shown != file.Bytes) {
    // The view holds other text (changed on disk since, or edits not saved): show the file anew.
    Viewer->ShowFile(path, TSourceViewer::FileKindOfName(path));
    if (!Viewer->EncodedText(shown, error) || shown != file.Bytes) {
      ReportCannot("Cannot edit", path, "the viewer cannot show its bytes as they are", this);
      return false;
    }
  }
  EditedNode = node;
  FEditedFileBytes = file.Bytes;
  Action(TCommandId::EditProjectAction)->setChecked(true);
  Viewer->SetUnmodified();
  Viewer->SetEditable(true);
  Viewer->SearchReplace("<SPARELIBS", true, true, true);
  Viewer->Viewer->setFocus();
  return true;
}

void TBCBTarnwickForm::LeaveEditMode() {
  EditedNode = nullptr;
  FEditedFileBytes.clear();
  Action(TCommandId::EditProjectAction)->setChecked(false);
  if (Viewer) Viewer->SetEditable(false);
}

bool TBCBTarnwickForm::SaveChangesActionExecute() {
  if (!EditedNode || !Viewer || Viewer->ShownFileName != EditedNode->GetFullPath()) return false;
  const std::string path = EditedNode->GetFullPath();
  std::string bytes, reason;
  if (!Viewer->EncodedText(bytes, reason)) {
    ReportCannot("Cannot save", path, reason, this);
    return false;
  }
  const TFileReadResult onDisk = Viewer->ReadFile(path);
  if (!onDisk.Ok || onDisk.Bytes != FEditedFileBytes) {
    const QString question =
        QString("The file %1 has changed on disk since it was loaded. Overwrite it?").arg(Quoted(path));
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, this) != mrYes) return false;
  }
  // A read-only file is written all the same and keeps its mode.
  if (!ReplaceFileContents(path, bytes, reason, TReadOnlyFiles::rfReplaceOwn)) {
    ReportCannot("Cannot save", path, reason, this);
    return false;
  }
  FEditedFileBytes = bytes;
  Viewer->SetUnmodified();
  IdeProjectCommands().ReloadProjectInIde(path);
  return true;
}
