/*
 * Builds the two option dialogs and runs them. Each form fills its fields from the stored settings
 * when constructed, and its Run function writes them back only after OK. Cancel therefore returns
 * true, as nothing went wrong; false means that the input was refused or the store could not be
 * written, and the user has been told.
 */
#include "OptionsForms.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "DialogRunner.h"
#include "ExternalEditor.h"
#include "IdeSettings.h"

namespace {

QDialogButtonBox* AddButtons(QDialog& dialog, QVBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
  return buttons;
}

// The edit is created without a parent; it becomes the dialog's child once the form layout is
// added to the dialog's own layout.
QLineEdit* AddLine(QFormLayout& form, const char* name, const QString& label, const std::string& text) {
  auto* edit = new QLineEdit(QString::fromStdString(text));
  edit->setObjectName(name);
  form.addRow(label, edit);
  return edit;
}

bool Stored(bool written, QWidget* owner) {
  if (!written) MessageDlg("The settings could not be saved.", TMsgDlgType::mtError, mbOK, owner);
  return written;
}

}  // namespace

TEditorOptionsForm::TEditorOptionsForm(QWidget* owner) : QDialog(owner) {
  setObjectName("EditorOptionsForm");
  setWindowTitle("Editor Options");
  const TIdeSettings settings = ReadHostIdeSettings();
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  FontBox = new QFontComboBox;
  FontBox->setObjectName("FontBox");
  FontBox->setFontFilters(QFontComboBox::MonospacedFonts);
  // Must come before setEditText, which needs the line edit. As free text, a stored font that is
  // not in the monospaced list is still shown and kept.
  FontBox->setEditable(true);
  FontBox->setEditText(QString::fromStdString(settings.EditorFont));
  form->addRow("Editor &font:", FontBox);
  TabStops = new QSpinBox;
  TabStops->setObjectName("TabStops");
  // The same limits ReadHostIdeSettings accepts; a wider range here would let the user save a
  // width that is then ignored on reading.
  TabStops->setRange(1, 64);
  TabStops->setValue(settings.TabStops);
  form->addRow("&Tab width:", TabStops);
  layout->addLayout(form);
  AddButtons(*this, *layout);
}

TEnvironmentOptionsForm::TEnvironmentOptionsForm(QWidget* owner) : QDialog(owner) {
  setObjectName("EnvironmentOptionsForm");
  setWindowTitle("Environment Options");
  resize(480, 150);
  const TIdeSettings settings = ReadHostIdeSettings();
  const TExternalEditor editor = ReadExternalEditor();
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  RootDir = AddLine(*form, "RootDir", "C++Builder &folder:", settings.RootDir);
  RootDir->setPlaceholderText("none (e.g. a C++Builder under Wine)");
  EditorProgram = AddLine(*form, "EditorProgram", "External &editor:", editor.Program);
  EditorProgram->setPlaceholderText("none: files open in the IDE's editor");
  EditorArguments = AddLine(*form, "EditorArguments", "Editor &arguments:", editor.Arguments);
  EditorArguments->setToolTip("{file}, {line} and {column} are replaced; quotes group");
  layout->addLayout(form);
  AddButtons(*this, *layout);
}

bool RunEditorOptions(QWidget* owner) {
  TEditorOptionsForm dialog(owner);
  if (RunModalDialog(dialog) != QDialog::Accepted) return true;
  return Stored(WriteEditorOptions(dialog.FontBox->currentText().trimmed().toStdString(),
                                   dialog.TabStops->value()),
                owner);
}

bool RunEnvironmentOptions(QWidget* owner) {
  TEnvironmentOptionsForm dialog(owner);
  if (RunModalDialog(dialog) != QDialog::Accepted) return true;
  TExternalEditor editor;
  editor.Program = dialog.EditorProgram->text().trimmed().toStdString();
  editor.Arguments = dialog.EditorArguments->text().toStdString();
  // Clearing the field brings the default arguments back.
  if (editor.Arguments.empty()) editor.Arguments = DefaultExternalEditorArguments;
  std::vector<std::string> arguments;
  std::string error;
  // A trial split, whose result is not used further. It comes before both writes, so arguments
  // that cannot be split change no setting.
  if (!SplitArguments(editor.Arguments, arguments, error)) {
    MessageDlg(QString::fromStdString(error), TMsgDlgType::mtError, mbOK, owner);
    return false;
  }
  // The folder is written first, and the editor only if that succeeded; one message covers a
  // failure of either.
  return Stored(WriteRootDir(dialog.RootDir->text().trimmed().toStdString()) && WriteExternalEditor(editor),
                owner);
}
