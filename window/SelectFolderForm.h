#pragma once
// The folder chooser: a box of roots and mounted volumes (Linux has no drives) above a folder
// list that shows the current folder's ancestors, open, and its sub-folders, closed.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The mount points of a mounts table (the text of /proc/self/mounts) that may hold source
// trees, with the table's octal escapes decoded; pseudo file systems are left out.
std::vector<std::string> VolumeMountPoints(const std::string& mountsTable);
// The drive box's entries: "/" first, then home, then those mount points that are readable
// folders; each path once.
std::vector<std::string> DriveRoots(const std::string& home,
                                    const std::vector<std::string>& mountPoints);

// Lists the names of a folder's sub-folders (hidden ones too); false when it cannot be read.
using TSubFolderLister = std::function<bool(const std::string& folder, std::vector<std::string>& names)>;
// Test seam: replaces the lister (an empty function restores the real one).
void SetSubFolderLister(TSubFolderLister lister);

class TSelectFolderForm : public QDialog {
  Q_OBJECT

public:
  // Data roles of the folder list's rows.
  static constexpr int PathRole = Qt::UserRole;       // the folder's path, bytes as on disk
  static constexpr int LevelRole = Qt::UserRole + 1;  // the row's indentation level

  explicit TSelectFolderForm(QWidget* parent = nullptr);

  // The folder list's current folder.
  std::string Directory() const;
  // Makes path the current folder; a path that is no folder falls back to its nearest
  // existing ancestor. A relative path counts from the process's current folder.
  void SetDirectory(const std::string& path);

  QLabel* Label3;
  QLabel* Label1;
  QComboBox* DriveComboBox1;
  QLabel* Label2;
  QListWidget* DirectoryListBox1;
  QPushButton* Button1;
  QPushButton* Button2;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  void LayOutControls();
  void PlaceOnScreen();
  void FillDriveBox();
  void SelectDriveOf(const std::string& folder);
  void FillFolderList();
  void AddFolderRow(const std::string& path, const std::string& name, int level, bool open);
  void ShowFolderLabel();
  void DriveComboBox1Change(int index);
  void DirectoryListBox1DblClick(QListWidgetItem* item);

  std::string FDirectory;
};

// Shows the folder chooser, starting at path when it is not empty, with caption in place of
// "Select Directory" when it is not empty. On OK path becomes the chosen folder and the result
// is true; otherwise path stays.
bool SelectFolder(std::string& path, const QString& caption);
