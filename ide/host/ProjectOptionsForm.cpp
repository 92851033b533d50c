/*
 * Shows a project's two search paths in a dialog and writes back the ones the user changed. The
 * constructor fills the edits from the project, and RunProjectOptions reads them again after OK,
 * compares them with the stored values and passes the differences to SetOptionValue.
 * Project(index) must not be null when the form is built, which RunProjectOptions checks first.
 */
#include "ProjectOptionsForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogRunner.h"
#include "DisplayText.h"
#include "HostProjects.h"
#include "SysUtils.h"

namespace {

QLineEdit* AddPathLine(QFormLayout& form, const char* name, const QString& label, const std::string& value,
                       bool readOnly) {
  auto* edit = new QLineEdit(DisplayText(value));
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  edit->setToolTip("Folders separated by \";\"; $(BCB) stands for the C++Builder folder");
  form.addRow(label, edit);
  return edit;
}

// The bytes of an edited value: UTF-8, or Windows-1252 for a value that was read in it (a
// project of a legacy tree); nothing when that code page cannot hold the text.
std::optional<std::string> ValueBytes(const QString& text, const std::string& original) {
  // The old value decides the encoding, not the new text. A stored "é" in the single byte E9 is
  // not valid UTF-8, so the edited value goes back as Windows-1252; a plain ASCII value counts as
  // UTF-8.
  if (IsValidUtf8(original.data(), original.size())) return text.toStdString();
  return EncodeWindows1252(text);
}

}  // namespace

TProjectOptionsForm::TProjectOptionsForm(const THostProjects& projects, int index, QWidget* owner)
    : QDialog(owner) {
  setObjectName("ProjectOptionsForm");
  const TProjectFile& file = projects.Project(index)->File;
  setWindowTitle(QString::fromStdString("Project Options for " + ExtractFileName(file.FileName())));
  resize(560, 140);
  const bool readOnly = file.Form() == TProjectForm::pfMake;
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  IncludePath = AddPathLine(*form, "IncludePath", "&Include path:", file.OptionValue("IncludePath"), readOnly);
  LibPath = AddPathLine(*form, "LibPath", "&Library path:", file.OptionValue("LibPath"), readOnly);
  // The edits were made without a parent; adding the form to the dialog's layout makes the dialog
  // their owner.
  layout->addLayout(form);
  // ReadOnlyNote stays null for a project that can be edited.
  if (readOnly) {
    ReadOnlyNote = new QLabel(QString::fromStdString(MakeFormReadOnlyMessage(file.FileName())));
    ReadOnlyNote->setObjectName("ReadOnlyNote");
    ReadOnlyNote->setWordWrap(true);
    layout->addWidget(ReadOnlyNote);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

bool RunProjectOptions(THostProjects& projects, int index, QWidget* owner) {
  if (!projects.Project(index)) return false;
  TProjectOptionsForm dialog(projects, index, owner);
  if (RunModalDialog(dialog) != QDialog::Accepted) return false;
  bool set = false;
  for (const auto& [name, edit] : {std::pair{"IncludePath", dialog.IncludePath}, std::pair{"LibPath", dialog.LibPath}}) {
    const std::string old = projects.Project(index)->File.OptionValue(name);
    // Both sides are compared as shown, so a value the user left alone is not written again,
    // whatever its encoding.
    if (edit->text() == DisplayText(old)) continue;
    const std::optional<std::string> value = ValueBytes(edit->text(), old);
    // Set beforehand for a value that cannot be encoded: SetOptionValue is then not called, and
    // this text is the one shown.
    std::string error = "The " + std::string(name) + " holds characters the project's code page cannot hold.";
    if (!value || !projects.SetOptionValue(index, name, *value, error)) {
      MessageDlg(QString::fromStdString(error), TMsgDlgType::mtError, mbOK, owner);
      return false;
    }
    set = true;
  }
  return set;
}
