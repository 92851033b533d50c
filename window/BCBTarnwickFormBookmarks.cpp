// The window's bookmarks: the list of the start folder's bookmarks with the viewer's marks and
// the "Current bookmarks" box, "Add bookmark", "Bookmark List..." and the box's choice.
#include <QComboBox>

#include "BCBTarnwickForm.h"
#include "BookMarkList.h"
#include "BookmarkCombo.h"
#include "BookmarkForm.h"
#include "DialogRunner.h"
#include "ViewerBookmarks.h"

void TBCBTarnwickForm::CreateBookmarkList() {
  BookMarks = std::make_unique<TCBookMarkList>();
  FBookmarkCombo = std::make_unique<TBookmarkCombo>(*ComboBox3);
  BookMarks->BookmarkCombo = FBookmarkCombo.get();
  BookMarks->OnOpenFile = [this](TCBookMarkList& list, TBookMarkListEntry& entry) {
    return OpenBookmarkFile(list, entry);
  };
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { Guarded([&] { ComboBox3Change(index); }); });
}

void TBCBTarnwickForm::AttachBookmarksToViewer() {
  BookMarks->IniPath = ExpertsIniPath;
  FViewerMarks = std::make_unique<TViewerBookmarks>(*Viewer);
  BookMarks->AttachEditor(FViewerMarks.get());
}

void TBCBTarnwickForm::ChangeBookmarkFolder(const std::string& folder) {
  // A failed store of the old folder is reported; the change goes on.
  Guarded([&] { BookMarks->ChangeFolder(folder); });
}

void TBCBTarnwickForm::SaveBookmarks() {
  Guarded([this] { BookMarks->SaveMarks(); });
}

bool TBCBTarnwickForm::OpenBookmarkFile(TCBookMarkList&, TBookMarkListEntry& entry) {
  if (!SelectPath(entry.MarkFile) && Viewer)
    Viewer->ShowFile(entry.MarkFile, TSourceViewer::FileKindOfName(entry.MarkFile));
  return true;
}

void TBCBTarnwickForm::ShownTextReloaded() {
  // The old text took its marks with it.
  BookMarks->SyncEditorMarks();
}

void TBCBTarnwickForm::UpdateBookmarkBox() {
  // Going to a bookmark looks its file up in the tree, which a scan may be filling.
  FBookmarkCombo->SetBlocked(Busy);
}

void TBCBTarnwickForm::AddBookmarkActionExecute() {
  if (FViewerMarks) BookMarks->AddMark(FViewerMarks->CaretLine(), true);
}

void TBCBTarnwickForm::BookMarksActionExecute() {
  TBookmarkForm form(*BookMarks, this);
  form.GotoAllowed = [this] { return !Busy; };
  RunModalDialog(form);
}

void TBCBTarnwickForm::ComboBox3Change(int index) {
  if (Busy) return;
  if (TBookMarkListEntry* entry = FBookmarkCombo->Entry(index)) BookMarks->GotoMark(entry);
}
