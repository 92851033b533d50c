#pragma once
// The Project Manager window ("ProjectManager"): the open group, its projects (the active one
// in bold, a modified one marked "*") and each project's files. A double-click on a file opens
// it, on a project makes it the active one.
#include <QWidget>
#include <functional>
#include <set>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class THostProjects;

class TProjectManagerForm : public QWidget {
  Q_OBJECT
public:
  explicit TProjectManagerForm(QWidget* owner);

  // Shows the projects anew; a project the user collapsed stays collapsed.
  void Refresh(const THostProjects& projects);
  QTreeWidget* Tree = nullptr;

  // What an item holds: its kind (role ItemKindRole) and the project's index or the file's
  // full name (role ItemDataRole).
  enum TItemKind { ikGroup = 1, ikProject, ikFile, ikMissing };
  static constexpr int ItemKindRole = Qt::UserRole;
  static constexpr int ItemDataRole = Qt::UserRole + 1;

  std::function<void(int index)> OnActivateProject;
  std::function<void(const std::string& fileName)> OnOpenFile;

private:
  void ItemActivated(QTreeWidgetItem* item);
  std::set<std::string> FCollapsed;
};
