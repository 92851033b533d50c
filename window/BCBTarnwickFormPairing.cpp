// "Togle source/header ": from a source to its header and back, by the files beside it, the
// remembered pairs, or the user's pick in an open-file dialog.
#include <QFile>
#include <QFileDialog>
#include <QTreeWidget>
#include <cctype>

#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "PartnerRules.h"

namespace {

// "*.[hH][pP][pP]": the dialog lists the files whatever the case of their extension.
QString AnyCasePattern(const std::string& extension) {
  QString pattern = "*";
  for (char c : extension) {
    // isalpha is undefined for negative values other than EOF, hence the cast; the dot and digits
    // are copied unchanged.
    if (std::isalpha(static_cast<unsigned char>(c)))
      pattern += QString("[%1%2]").arg(QChar(std::tolower(c))).arg(QChar(std::toupper(c)));
    else
      pattern += QChar(c);
  }
  return pattern;
}

QStringList NameFilters(const std::vector<TFileFilter>& filters) {
  QStringList names;
  for (const TFileFilter& filter : filters) {
    QStringList patterns;
    for (const std::string& extension : filter.Extensions) patterns << AnyCasePattern(extension);
    // A filter named "C" with .c and .cpp becomes "C (*.[cC] *.[cC][pP][pP])".
    names << QString::fromStdString(filter.Name) + " (" + patterns.join(' ') + ")";
  }
  return names;
}

}  // namespace

bool TBCBTarnwickForm::TogleCppHActionUpdate() {
  // The lookup through the tree must not read a model that a scan is filling.
  if (Busy) return false;
  // ShowPartner leaves no tree item selected when it sets this name, so the command must not
  // depend on a selection here.
  if (!PartnerFileName.empty()) return true;
  QTreeWidgetItem* item = SelectedItem();
  if (!item) return false;
  const TFileKind kind = KindOf(item);
  return kind == fkCppSource || kind == fkHeader || kind == fkPascalSource;
}

// PartnerFileName comes before the selection, so after a partner was shown outside the tree the
// next toggle starts from that file and can lead back.
void TBCBTarnwickForm::TogleCppHActionExecute() {
  CloseDraftView();
  if (!PartnerFileName.empty())
    ToggleSourceHeader(PartnerFileName);
  else if (QTreeWidgetItem* item = SelectedItem())
    ToggleSourceHeader(FullPathOf(item));
}

void TBCBTarnwickForm::ToggleSourceHeader(const std::string& path) {
  const std::string full = ExpandFileName(path);
  const TPartnerRule* rule = PartnerRuleOf(full);
  if (!rule) return;
  // The cheapest answer comes first: a file beside this one needs neither the remembered pairs nor
  // a dialog. A name without a rule has ended the command silently by now.
  std::string partner = PartnerBeside(full, *rule);
  if (partner.empty()) partner = FindPartner(full, rule->Wanted);
  if (!partner.empty()) ShowPartner(partner);
}

std::string TBCBTarnwickForm::FindPartner(const std::string& fullPath, TPartnerWanted wanted) {
  if (std::string remembered = SourceHeaderPairs.RememberedPartner(fullPath, wanted); !remembered.empty())
    return remembered;
  const std::string chosen = AskForPartner(PartnerDialogSettings(fullPath, wanted));
  // A cancelled dialog stores no pair, so the next toggle asks again.
  if (chosen.empty()) return "";
  SourceHeaderPairs.RememberChoice(fullPath, wanted, chosen);
  return chosen;
}

std::string TBCBTarnwickForm::AskForPartner(const TPartnerDialogSettings& settings) {
  QFileDialog dialog(this, QString::fromStdString(settings.Title));
  dialog.setObjectName("PartnerDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Keeps the bracketed patterns out of the filter names the user sees.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(NameFilters(settings.Filters));
  dialog.setDefaultSuffix(QString::fromStdString(settings.DefaultExt));
  // File names are handled as bytes: decodeName here and encodeName on the result convert with the
  // same encoding.
  dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(settings.InitialFileName)));
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return ExpandFileName(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void TBCBTarnwickForm::ShowPartner(const std::string& path) {
  if (SelectPath(path) || !Viewer) return;  // through the tree: SelectPath forgets PartnerFileName
  // SelectPath did not select the file, so the old selection is dropped; otherwise commands that
  // work on SelectedItem would act on a file other than the one shown.
  TreeView1->setCurrentItem(nullptr);
  TreeView1->clearSelection();
  Viewer->ShowSourceFile(path);
  PartnerFileName = path;
}

// Loading and saving use the same path, so the choices FindPartner remembers last beyond this
// window only once SavePairs has succeeded.
bool TBCBTarnwickForm::LoadPairs() { return SourceHeaderPairs.LoadPairs(ExpertsIniPath); }

bool TBCBTarnwickForm::SavePairs() { return SourceHeaderPairs.SavePairs(ExpertsIniPath); }
