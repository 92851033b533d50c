/*
 * Edits a list of help files in a dialog and stores it only on OK. The list widget is the working
 * copy: the constructor fills it from TIdeHelp, the Add and Remove buttons change it, and
 * ListedFiles reads it back in its shown order. RunHelpCustomize compares the list before and
 * after to decide whether to write.
 */
#include "HelpCustomizeForm.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogRunner.h"
#include "HelpCollection.h"
#include "IdeHelp.h"

THelpCustomizeForm::THelpCustomizeForm(QWidget* owner) : QDialog(owner) {
  setObjectName("HelpCustomizeForm");
  setWindowTitle("Customize Help");
  resize(520, 300);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("&Help files:");
  // Widgets made without a parent become children of the dialog through its layout, and are
  // deleted with it.
  layout->addWidget(label);
  auto* row = new QHBoxLayout;
  Collections = new QListWidget;
  Collections->setObjectName("Collections");
  label->setBuddy(Collections);
  for (const std::string& file : TIdeHelp::ListedCollections())
    Collections->addItem(QString::fromStdString(file));
  row->addWidget(Collections, 1);
  auto* buttons = new QVBoxLayout;
  AddButton = new QPushButton("&Add...");
  AddButton->setObjectName("AddButton");
  RemoveButton = new QPushButton("&Remove");
  RemoveButton->setObjectName("RemoveButton");
  buttons->addWidget(AddButton);
  buttons->addWidget(RemoveButton);
  buttons->addStretch();
  row->addLayout(buttons);
  layout->addLayout(row);
  auto* okCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(okCancel);
  connect(okCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(okCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(AddButton, &QPushButton::clicked, this, &THelpCustomizeForm::AddButtonClick);
  connect(RemoveButton, &QPushButton::clicked, this, &THelpCustomizeForm::RemoveButtonClick);
  const auto updateRemove = [this] { RemoveButton->setEnabled(Collections->currentItem() != nullptr); };
  connect(Collections, &QListWidget::currentItemChanged, this, updateRemove);
  // The list was filled before the signal was connected, so the button's first state is set by
  // hand.
  updateRemove();
}

bool THelpCustomizeForm::AddCollection(const QString& file) {
  // A file whose exact text is already listed is selected and counts as success, without being
  // checked again.
  const QList<QListWidgetItem*> listed = Collections->findItems(file, Qt::MatchExactly);
  if (!listed.isEmpty()) {
    Collections->setCurrentItem(listed.front());
    return true;
  }
  if (!IsDocumentationFile(file.toStdString())) {
    MessageDlg(QString("Cannot add \"%1\": it is not a readable help file (.qch).").arg(file),
               TMsgDlgType::mtError, mbOK, this);
    return false;
  }
  Collections->addItem(file);
  Collections->setCurrentRow(Collections->count() - 1);
  return true;
}

std::vector<std::string> THelpCustomizeForm::ListedFiles() const {
  std::vector<std::string> files;
  for (int i = 0; i < Collections->count(); ++i) files.push_back(Collections->item(i)->text().toStdString());
  return files;
}

void THelpCustomizeForm::AddButtonClick() {
  QFileDialog dialog(this, "Add Help File");
  dialog.setObjectName("AddHelpFileDialog");
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters({"Help files (*.qch)", "All files (*)"});
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  for (const QString& file : dialog.selectedFiles())
    if (!AddCollection(file)) return;
}

// Deleting an item takes it out of the list; with no current item this deletes null, which does
// nothing.
void THelpCustomizeForm::RemoveButtonClick() { delete Collections->currentItem(); }

bool RunHelpCustomize(QWidget* owner) {
  THelpCustomizeForm dialog(owner);
  const std::vector<std::string> shown = dialog.ListedFiles();
  // Cancel and an unchanged list count as success and write nothing. Adding a file and removing it
  // again also leaves the list equal; a different order does not.
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.ListedFiles() == shown) return true;
  if (TIdeHelp::WriteListedCollections(dialog.ListedFiles())) return true;
  MessageDlg("The settings could not be saved.", TMsgDlgType::mtError, mbOK, owner);
  return false;
}
