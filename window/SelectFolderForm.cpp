/*
 * Builds a modal folder chooser and the path, mount table and directory helpers behind it. The
 * drive box is filled once from the home folder and the filtered mount table, while the folder
 * list is rebuilt on every move. Drive changes, double clicks and Enter all end in SetDirectory,
 * which stores the folder in FDirectory and then refreshes list, drive box and label from it.
 * Paths travel as raw bytes in item data, and DisplayText output is used only for showing them.
 * SelectFolder runs the dialog and hands back FDirectory when it is accepted.
 */
#include "SelectFolderForm.h"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "DialogRunner.h"
#include "DisplayText.h"
#include "FileSystem.h"
#include "ImageLists.h"
#include "PseudoFileSystems.h"
#include "SysUtils.h"

namespace {

constexpr int RowHeight = 16;
constexpr int LevelIndent = 10;
// /proc/self/mounts has no size; a table beyond this is cut rather than read without end.
constexpr std::size_t MaxMountsTableSize = 1 << 20;

// --- mount table -----------------------------------------------------------------------------

// The table writes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string DecodeMountField(const std::string& field) {
  // An escape needs a backslash and three octal digits, so "My\040Disk" becomes "My Disk" (octal
  // 040 is 32, a blank). A backslash without them is copied as it stands.
  std::string decoded;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                       std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                                   [](char c) { return c >= '0' && c <= '7'; });
    if (octal) {
      decoded += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      decoded += field[i];
    }
  }
  return decoded;
}

// The delimiter is appended before the prefix test, so "/home2" does not count as below "/home".
// The root needs its own case because "/" plus a delimiter would match no ordinary path.
bool IsAtOrBelow(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path[0] == PathDelim;
  return path == folder || path.rfind(folder + PathDelim, 0) == 0;
}

// The type decides first, then the place. A tmpfs that passes the type test is dropped under /run
// or /dev but kept at /tmp, and an overlay is dropped only when it is the root itself.
bool IsPseudoFileSystem(const std::string& type, const std::string& mountPoint) {
  if (IsPseudoFileSystemType(type)) return true;
  // The kernel's own trees hold no sources, whatever is mounted inside them.
  if (IsAtOrBelow(mountPoint, "/proc") || IsAtOrBelow(mountPoint, "/sys")) return true;
  if (type == "tmpfs") return IsAtOrBelow(mountPoint, "/run") || IsAtOrBelow(mountPoint, "/dev");
  if (type == "overlay") return mountPoint == "/";
  return false;
}

std::string ReadMountsTable() {
  std::ifstream file("/proc/self/mounts", std::ios::binary);
  std::string table;
  char buffer[4096];
  while (file && table.size() < MaxMountsTableSize) {
    file.read(buffer, sizeof buffer);
    // The last read is usually short and sets the fail state, yet gcount still tells how many
    // bytes arrived, so the tail is kept before the loop ends.
    table.append(buffer, static_cast<std::size_t>(file.gcount()));
  }
  return table;
}

bool IsReadableFolder(const std::string& path) {
  // Listing a folder needs read permission and reaching what lies in it needs execute permission,
  // so both are asked for.
  return DirectoryExists(path) && access(path.c_str(), R_OK | X_OK) == 0;
}

// An empty HOME counts as unset and the user database is asked next. The result may be empty,
// which DriveRoots skips.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return std::string();
}

// --- folders ---------------------------------------------------------------------------------

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    // Only a buffer that is too small is worth another try. The size doubles from 4096 up to
    // 1048576 bytes; any other error, or a failure at that size, yields the root.
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The folders of an absolute path from the root down, with "." and ".." resolved by name.
std::vector<std::string> PathComponents(const std::string& path) {
  std::vector<std::string> components;
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, PathDelim)) {
    // Empty parts come from doubled or trailing delimiters. "/a/./b//../c" gives "a" and "c", and
    // a ".." at the root has nothing to remove and is dropped.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();
    } else {
      components.push_back(part);
    }
  }
  return components;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + PathDelim + name;
}

// Joins the first count components, so a count of 0 gives "/" and smaller counts give the
// ancestors. The count must not exceed the number of components.
std::string PathOf(const std::vector<std::string>& components, std::size_t count) {
  std::string path = "/";
  for (std::size_t i = 0; i < count; ++i) path = JoinFolder(path, components[i]);
  return path;
}

// Gives one spelling per path, which lets DriveRoots compare strings to find duplicates. An empty
// path becomes the current folder. Symbolic links are not resolved.
std::string NormalFolderPath(const std::string& path) {
  const std::string absolute =
      !path.empty() && path[0] == PathDelim ? path : JoinFolder(CurrentFolder(), path);
  const std::vector<std::string> components = PathComponents(absolute);
  return PathOf(components, components.size());
}

std::string NearestExistingFolder(const std::string& path) {
  std::vector<std::string> components = PathComponents(NormalFolderPath(path));
  // Drops one trailing name at a time. With "/srv/a/b" where only "/srv" exists, two names go. The
  // loop ends at the root at the latest, which is taken without a check.
  while (!components.empty() && !DirectoryExists(PathOf(components, components.size())))
    components.pop_back();
  return PathOf(components, components.size());
}

struct TDirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool ListSubFolders(const std::string& folder, std::vector<std::string>& names) {
  std::unique_ptr<DIR, TDirCloser> dir(opendir(folder.c_str()));
  if (!dir) return false;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The entry type spares regular files the DirectoryExists call. Links may lead to folders and
    // some file systems report no type, so both go on to that check.
    const bool maybeFolder =
        entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
    if (maybeFolder && DirectoryExists(JoinFolder(folder, name))) names.push_back(name);
  }
  return true;
}

// A function-local static holds the one lister shared by all dialogs. While it is empty,
// SortedSubFolders uses ListSubFolders.
TSubFolderLister& SubFolderLister() {
  static TSubFolderLister lister;
  return lister;
}

std::vector<std::string> SortedSubFolders(const std::string& folder) {
  std::vector<std::string> names;
  const bool read = SubFolderLister() ? SubFolderLister()(folder, names) : ListSubFolders(folder, names);
  // A lister may have added names before it failed; a partial list is not shown.
  if (!read) names.clear();
  // Text order comes first, then case, then plain bytes, so names that the first two comparisons
  // call equal still get a fixed order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    if (const int byText = AnsiCompareText(a, b)) return byText < 0;
    if (const int byCase = AnsiCompareStr(a, b)) return byCase < 0;
    return a < b;
  });
  return names;
}

std::string RowPath(const QListWidgetItem* item) {
  return item->data(TSelectFolderForm::PathRole).toByteArray().toStdString();
}

// Indents each row by its level, as the folder list draws its tree, and keeps rows 16 high.
class TFolderRowDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Only the left edge moves, so a row at level 3 starts 30 pixels in and still ends at the
    // right edge of the cell.
    indented.rect.setLeft(option.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width grows by the same indent that paint applies, so the hint covers the shifted icon
    // and text.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + Indent(index), RowHeight);
  }

private:
  static int Indent(const QModelIndex& index) {
    return LevelIndent * index.data(TSelectFolderForm::LevelRole).toInt();
  }
};

}  // namespace

std::vector<std::string> VolumeMountPoints(const std::string& mountsTable) {
  std::vector<std::string> mountPoints;
  std::istringstream lines(mountsTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, type;
    // A line with fewer than three fields is skipped. Splitting must come before decoding, or a
    // decoded blank would cut the mount point in two.
    if (!(fields >> device >> mountPoint >> type)) continue;
    mountPoint = DecodeMountField(mountPoint);
    if (mountPoint.empty() || mountPoint[0] != PathDelim) continue;
    if (!IsPseudoFileSystem(type, mountPoint)) mountPoints.push_back(mountPoint);
  }
  return mountPoints;
}

std::vector<std::string> DriveRoots(const std::string& home,
                                    const std::vector<std::string>& mountPoints) {
  std::vector<std::string> roots{"/"};
  auto addFolder = [&roots](const std::string& path) {
    // A relative home or mount point is rejected here, because NormalFolderPath would otherwise
    // resolve it against the current folder.
    if (path.empty() || path[0] != PathDelim) return;
    const std::string folder = NormalFolderPath(path);
    // Comparing normalised paths makes "/home/u/" and "/home/u" one entry, and also drops the
    // root's own mount since "/" is already there. The cheap search runs before the file system is
    // asked.
    if (std::find(roots.begin(), roots.end(), folder) == roots.end() && IsReadableFolder(folder))
      roots.push_back(folder);
  };
  addFolder(home);
  for (const std::string& mountPoint : mountPoints) addFolder(mountPoint);
  return roots;
}

// Takes effect at the next refill of a folder list; rows already shown stay.
void SetSubFolderLister(TSubFolderLister lister) { SubFolderLister() = std::move(lister); }

// --- the dialog ------------------------------------------------------------------------------

TSelectFolderForm::TSelectFolderForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Directory");
  setWindowIcon(AppIcon());
  CreateControls();
  LayOutControls();
  FillDriveBox();
  SetDirectory(CurrentFolder());
  PlaceOnScreen();
}

void TSelectFolderForm::CreateControls() {
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Label3->setAlignment(Qt::AlignCenter);
  // The label follows the dialog's width; a long path is shortened, never widens the dialog.
  Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Label3->installEventFilter(this);

  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName("DriveComboBox1");
  // Together with a minimum length of one character, this keeps a long mount path from widening
  // the dialog.
  DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  DriveComboBox1->setMinimumContentsLength(1);
  DriveComboBox1->setMinimumWidth(204);
  DriveComboBox1->setIconSize(QSize(16, 16));
  // Only a change of entry moves the list, as with a drive box; the program's own selection
  // of the entry is made with signals blocked.
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this,
          &TSelectFolderForm::DriveComboBox1Change);

  Label1 = new QLabel("&Drive", this);
  Label1->setObjectName("Label1");
  Label1->setBuddy(DriveComboBox1);

  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setMinimumSize(204, 88);
  DirectoryListBox1->setIconSize(QSize(16, 16));
  DirectoryListBox1->setUniformItemSizes(true);
  // The view does not take ownership of a delegate; making the list its parent gets it deleted
  // with the list.
  DirectoryListBox1->setItemDelegate(new TFolderRowDelegate(DirectoryListBox1));
  DirectoryListBox1->installEventFilter(this);
  connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this,
          &TSelectFolderForm::DirectoryListBox1DblClick);

  Label2 = new QLabel("D&irectory", this);
  Label2->setObjectName("Label2");
  Label2->setBuddy(DirectoryListBox1);
  Label2->setContentsMargins(0, 6, 0, 0);  // sets the folder list apart from the drive box

  Button1 = new QPushButton("&OK", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  Button2 = new QPushButton("&Cancel", this);
  Button2->setObjectName("Button2");
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
}

void TSelectFolderForm::LayOutControls() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 8);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  grid->addWidget(Label3, 0, 0, 1, 2);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(DriveComboBox1, 2, 0);
  grid->addWidget(Label2, 3, 0);
  grid->addWidget(DirectoryListBox1, 4, 0);

  // The buttons stay at the top right, whatever the height of the rows beside them.
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  for (QPushButton* button : {Button1, Button2}) {
    button->setFixedWidth(80);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  // The buttons span rows 1 to 4 beside the labels, the drive box and the list. Column 0 and row 4
  // carry the stretch, so extra room goes to the folder list.
  grid->addLayout(buttons, 1, 1, 4, 1);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(4, 1);

  resize(312, 354);
  // The larger of the layout's need and 312 by 188 wins in each dimension, so a big font can raise
  // the minimum.
  setMinimumSize(grid->minimumSize().expandedTo(QSize(312, 188)));
}

void TSelectFolderForm::PlaceOnScreen() {
  QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // An explicit position also keeps the dialog from being centred on its parent instead.
  move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TSelectFolderForm::FillDriveBox() {
  // Adding the first entry to an empty box selects it, and without the blocker that would call
  // SetDirectory for the root.
  const QSignalBlocker blocker(DriveComboBox1);
  for (const std::string& root : DriveRoots(HomeFolder(), VolumeMountPoints(ReadMountsTable())))
    DriveComboBox1->addItem(TreeImage(0), DisplayText(root), QByteArray::fromStdString(root));
}

// Shows the entry that holds the folder: the deepest root it lies in.
void TSelectFolderForm::SelectDriveOf(const std::string& folder) {
  int best = -1;
  std::size_t bestLength = 0;
  for (int i = 0; i < DriveComboBox1->count(); ++i) {
    const std::string root = DriveComboBox1->itemData(i).toByteArray().toStdString();
    // For "/home/u/src" the roots "/" and "/home/u" both match, and the second wins with length 7
    // over 1.
    if (IsAtOrBelow(folder, root) && (best < 0 || root.size() > bestLength)) {
      best = i;
      bestLength = root.size();
    }
  }
  // With signals live, showing the entry would call SetDirectory with its root and move the user
  // out of the chosen folder.
  const QSignalBlocker blocker(DriveComboBox1);
  DriveComboBox1->setCurrentIndex(best);
}

std::string TSelectFolderForm::Directory() const { return FDirectory; }

void TSelectFolderForm::SetDirectory(const std::string& path) {
  // FDirectory has to be set first, since the list, the drive box and the label are all derived
  // from it.
  FDirectory = NearestExistingFolder(path);
  FillFolderList();
  SelectDriveOf(FDirectory);
  ShowFolderLabel();
}

// For "/home/u" the rows are "/" at level 0, "home" at 1 and "u" at 2, followed by the sub-folders
// of "u" at level 3.
void TSelectFolderForm::FillFolderList() {
  DirectoryListBox1->clear();
  const std::vector<std::string> components = PathComponents(FDirectory);
  AddFolderRow("/", "/", 0, true);
  for (std::size_t i = 0; i < components.size(); ++i)
    AddFolderRow(PathOf(components, i + 1), components[i], static_cast<int>(i) + 1, true);
  // Must run before the sub-folders are added: at this point the last row is the current folder
  // itself.
  DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);

  // An unreadable folder lists no sub-folders; its ancestors and itself stay.
  const int level = static_cast<int>(components.size()) + 1;
  for (const std::string& name : SortedSubFolders(FDirectory))
    AddFolderRow(JoinFolder(FDirectory, name), name, level, false);
}

void TSelectFolderForm::AddFolderRow(const std::string& path, const std::string& name, int level,
                                     bool open) {
  // Constructing the item with the list as parent appends it and gives the list ownership, so rows
  // appear in call order.
  auto* item = new QListWidgetItem(TreeImage(open ? 1 : 0), DisplayText(name), DirectoryListBox1);
  item->setData(PathRole, QByteArray::fromStdString(path));
  item->setData(LevelRole, level);
  item->setToolTip(DisplayText(path));
}

void TSelectFolderForm::ShowFolderLabel() {
  const QString folder = DisplayText(FDirectory);
  Label3->setToolTip(folder);
  // The text is shortened from FDirectory and not from the label, so widening the dialog brings
  // hidden parts back. Both ends of the path stay readable.
  Label3->setText(Label3->fontMetrics().elidedText(folder, Qt::ElideMiddle, Label3->width()));
}

bool TSelectFolderForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 && event->type() == QEvent::Resize) ShowFolderLabel();
  if (watched == DirectoryListBox1 && event->type() == QEvent::KeyPress) {
    // Enter opens the row; it must not reach the dialog's default button as well.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Opening rebuilds the list, so item must not be used after this call. The key is consumed
      // even when no row is current.
      if (QListWidgetItem* item = DirectoryListBox1->currentItem()) DirectoryListBox1DblClick(item);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TSelectFolderForm::DriveComboBox1Change(int index) {
  // An index of -1 means no entry and is ignored. If the entry's folder has gone, SetDirectory
  // falls back to an ancestor and the box then shows the root that holds it.
  if (index >= 0) SetDirectory(DriveComboBox1->itemData(index).toByteArray().toStdString());
}

void TSelectFolderForm::DirectoryListBox1DblClick(QListWidgetItem* item) {
  if (item) SetDirectory(RowPath(item));  // copied before the refill deletes the row
}

bool SelectFolder(std::string& path, const QString& caption) {
  // Parented to the active window so that a main window kept on top cannot hide it.
  TSelectFolderForm form(QApplication::activeWindow());
  if (!caption.isEmpty()) form.setWindowTitle(caption);
  if (!path.empty()) form.SetDirectory(path);
  if (RunModalDialog(form) != QDialog::Accepted) return false;
  // This is the folder last opened, not a row that was merely selected. It is absolute and
  // normalised even if path came in relative: "../src" seen from "/home/u/app" returns as
  // "/home/u/src".
  path = form.Directory();
  return true;
}
