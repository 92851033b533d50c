/*
 * Shows the open group as a tree and turns double-clicks into callbacks. Refresh rebuilds the
 * whole tree from THostProjects and stores a kind and a datum in each item; ItemActivated reads
 * these two back to choose between OnActivateProject and OnOpenFile. The items do not outlive a
 * rebuild, so the collapsed state is kept apart from them in FCollapsed, by project file name.
 */
#include "ProjectManagerForm.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "HostProjects.h"
#include "SysUtils.h"

namespace {

QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const std::string& caption, int kind, const QVariant& data) {
  auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(caption)});
  item->setData(0, TProjectManagerForm::ItemKindRole, kind);
  item->setData(0, TProjectManagerForm::ItemDataRole, data);
  return item;
}

}  // namespace

TProjectManagerForm::TProjectManagerForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName("ProjectManager");
  setWindowTitle("Project Manager");
  resize(320, 420);
  Tree = new QTreeWidget(this);
  Tree->setObjectName("ProjectTree");
  Tree->setHeaderHidden(true);
  Tree->setColumnCount(1);
  // A double-click on a project makes it active; its arrow opens and closes it.
  Tree->setExpandsOnDoubleClick(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Tree);
  // Queued: what a double-click does repaints the tree, which must not delete the item while
  // it signals.
  connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ItemActivated(item); },
          Qt::QueuedConnection);
  // A project the user collapses stays so through later repaints.
  connect(Tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    // The tool tip of a project item is its full file name, the key Refresh looks up in
    // FCollapsed. The group item is left out, as Refresh opens it each time.
    if (item->data(0, ItemKindRole).toInt() == ikProject) FCollapsed.insert(item->toolTip(0).toStdString());
  });
  // No test of the kind is needed: erasing a name that is not in the set does nothing.
  connect(Tree, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { FCollapsed.erase(item->toolTip(0).toStdString()); });
}

void TProjectManagerForm::Refresh(const THostProjects& projects) {
  // With the tree's signals blocked, the setExpanded calls below do not reach the handlers that
  // edit FCollapsed.
  const QSignalBlocker quiet(Tree);
  Tree->clear();
  if (!projects.HasGroup()) return;
  auto* group = NewItem(Tree->invisibleRootItem(), projects.GroupCaption(), ikGroup, QVariant());
  group->setToolTip(0, QString::fromStdString(projects.GroupFileName()));
  for (int i = 0; i < projects.ProjectCount(); ++i) {
    const THostProjects::TProject& project = *projects.Project(i);
    const std::string& fileName = project.File.FileName();
    // The item keeps the project's position, not its name, so the tree must be refreshed when
    // projects are added, removed or reordered; else a double-click passes on an outdated index.
    auto* item = NewItem(group, ExtractFileName(fileName) + (project.Modified() ? " *" : ""), ikProject, i);
    item->setToolTip(0, QString::fromStdString(fileName));
    QFont font = item->font(0);
    font.setBold(i == projects.ActiveIndex());
    item->setFont(0, font);
    const std::vector<std::string> files = project.File.Files();
    const std::vector<std::string> paths = project.File.FilePaths();
    // The two lists run in parallel: files[f] is the caption of the file whose full name is
    // paths[f], so paths may not be the shorter one.
    for (std::size_t f = 0; f < files.size(); ++f) {
      auto* file = NewItem(item, files[f], ikFile, QString::fromStdString(paths[f]));
      file->setToolTip(0, QString::fromStdString(paths[f]));
    }
    item->setExpanded(FCollapsed.count(fileName) == 0);
  }
  for (const std::string& missing : projects.MissingProjects()) {
    auto* item = NewItem(group, ExtractFileName(missing) + " (missing)", ikMissing, QVariant());
    item->setToolTip(0, QString::fromStdString(missing));
    item->setDisabled(true);
  }
  group->setExpanded(true);
}

void TProjectManagerForm::ItemActivated(QTreeWidgetItem* item) {
  if (!item) return;
  const QVariant data = item->data(0, ItemDataRole);
  switch (item->data(0, ItemKindRole).toInt()) {
    case ikProject:
      if (OnActivateProject) OnActivateProject(data.toInt());
      break;
    case ikFile:
      if (OnOpenFile) OnOpenFile(data.toString().toStdString());
      break;
    // Group and missing items carry no data and do nothing here.
    default:
      break;
  }
}
