// The folder tools: "Folder Statistic...", "Find folder or file" (continued by "Find next"),
// the two read-only commands and "Run file manager".
#include <QProcess>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "BCBTarnwickForm.h"
#include "CountFolder.h"
#include "DialogRunner.h"
#include "DisplayText.h"
#include "GetFindParsWindow.h"
#include "InforamtionForm.h"
#include "ReadOnlyAttr.h"
#include "StartDetached.h"
#include "SysUtils.h"
#include "TabColumnsLabel.h"

namespace {

QString StatisticText(const std::string& path, const TFolderCounters& c) {
  return QString::asprintf(
      "\n\tFolder \"%s\" statistic:\n \n\t\tTotal Folders -\t\t%lld\n\t\tTotal supported files -\t%lld"
      "\n\t\tProjects groups -\t\t%lld\n\t\tProjects -\t\t%lld\n\t\tPackages projects -\t%lld"
      "\n\t\tC/C++ source files -\t%lld\n\t\tC++ forms -\t\t%lld\n\t\tHeader files -\t\t%lld"
      "\n\t\tDelphi source files -\t%lld\n\t\tDelphi forms -\t\t%lld\n",
      DisplayText(path).toUtf8().constData(), static_cast<long long>(c.Folders),
      static_cast<long long>(c.TotalSupportedFiles()), static_cast<long long>(c.ProjectGroups),
      static_cast<long long>(c.Projects), static_cast<long long>(c.Packages),
      static_cast<long long>(c.CppSources), static_cast<long long>(c.CppForms),
      static_cast<long long>(c.Headers), static_cast<long long>(c.PascalSources),
      static_cast<long long>(c.PascalForms));
}

// Only ASCII letters fold, as everywhere in the system's name comparisons.
QString AsciiLower(QString text) {
  for (QChar& c : text)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return text;
}

// The program and the arguments before the folder. A setting that names an executable file
// is the program itself, blanks and all; any other is split as a command line is (quotes
// group, nothing is expanded). No setting: the desktop's opener.
struct TFileManagerCommand {
  std::string Program;
  std::vector<std::string> Arguments;
};

TFileManagerCommand FileManagerCommand(const std::string& setting) {
  const std::string trimmed = Trim(setting);
  if (trimmed.empty()) return {"xdg-open", {}};
  if (!FindProgram(trimmed).empty()) return {trimmed, {}};
  const QStringList words = QProcess::splitCommand(QString::fromStdString(setting));
  TFileManagerCommand command;
  for (const QString& word : words) {
    if (command.Program.empty() && command.Arguments.empty())
      command.Program = word.toStdString();
    else
      command.Arguments.push_back(word.toStdString());
  }
  return command;
}

}  // namespace

// --- "Folder Statistic..." -------------------------------------------------------------------

void TBCBTarnwickForm::ShowFolderStatistic() {
  QTreeWidgetItem* item = SelectedItem();
  if (!item) return;
  QTreeWidgetItem* folder = KindOf(item) == fkFolder ? item : item->parent();
  if (!folder) return;
  TFolderCounters counters;
  CountFolder(*NodeOf(folder), counters);
  TInforamtionForm form(this);
  form.setWindowTitle("Statistic");
  form.Label1->setText(StatisticText(FullPathOf(folder), counters));
  RunModalDialog(form);
}

// --- "Find folder or file" -------------------------------------------------------------------

void TBCBTarnwickForm::FindFolderActionExecute() {
  std::string text = FolderFindText;
  int flags = 0;  // the dialog's options do not apply here
  if (!GetFindParameters(this, text, flags, fuFindFolderOrFile) || text.empty()) return;
  FolderFindText = LowerCase(text);
  FindNextInTree = true;
  FindFolderOrFile(true);
}

bool TBCBTarnwickForm::FindFolderOrFile(bool fromStart) {
  const QString wanted = DisplayText(FolderFindText);
  // All items depth first, collapsed or not; the root (the first) is never searched.
  QTreeWidgetItem* selected = SelectedItem();
  if (QTreeWidgetItem* start = !fromStart && selected ? selected : TreeView1->topLevelItem(0)) {
    QTreeWidgetItemIterator it(start);
    for (++it; *it; ++it) {
      QTreeWidgetItem* item = *it;
      if (!AsciiLower(item->text(0)).contains(wanted)) continue;
      for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
      TreeView1->setCurrentItem(item);
      TreeView1->scrollToItem(item);
      return true;
    }
  }
  MessageDlg("Folder or file, contained \"" + wanted + "\", not found!", TMsgDlgType::mtError, mbOK, this);
  return false;
}

// --- "Mark as read only " and "Clear read only" ----------------------------------------------

void TBCBTarnwickForm::SetSelectedReadOnly(bool mark) {
  QTreeWidgetItem* item = SelectedItem();
  if (!item || KindOf(item) == fkFolder) return;
  NodeOf(item)->ReadOnly = SetReadOnlyAttr(FullPathOf(item), mark);
  TreeView1->viewport()->update();  // grey or not, as the node now says
}

std::optional<bool> TBCBTarnwickForm::SelectedFileReadOnly() const {
  QTreeWidgetItem* item = SelectedItem();
  if (!item || KindOf(item) == fkFolder) return std::nullopt;
  return NodeOf(item)->ReadOnly;
}

// --- "Run file manager" ----------------------------------------------------------------------

std::string TBCBTarnwickForm::FileManagerFolder() const {
  std::string folder = SelectedFolderPath();
  if (folder.empty()) folder = StartFolder;
  if (!folder.empty() && folder.front() == PathDelim) return folder;
  std::error_code ec;
  const std::string current = std::filesystem::current_path(ec).string();
  return ec ? folder : IncludeTrailingPathDelimiter(current) + folder;
}

void TBCBTarnwickForm::RunFileManagerExecute() {
  const std::string folder = FileManagerFolder();
  TFileManagerCommand command = FileManagerCommand(FileManagerPath);
  command.Arguments.push_back(folder);
  std::string reason;
  if (StartDetached(command.Program, command.Arguments, folder, reason)) return;
  MessageDlg(QString("Unenable execute :\"%1\" %2").arg(DisplayText(command.Program), DisplayText(reason)),
             TMsgDlgType::mtError, mbOK, this);
}

bool TBCBTarnwickForm::FileManagerAvailable() const {
  return !Trim(FileManagerPath).empty() || !FindProgram("xdg-open").empty();
}
