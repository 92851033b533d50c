/*
 * Drives the folder chooser with clicks and keys over real temporary folders and reads back its
 * list, drive box, label and path. SetDirectory or a double click moves the form, and exact paths
 * are compared as bytes from the items' data, not from the text shown. Two replaceable functions
 * stand in for the surroundings: one lists sub-folders, the other runs the dialog that
 * SelectFolder opens. The drive box offers the home folder, so HOME has to be redirected before a
 * form is made. The tests of DriveRoots and VolumeMountPoints need no form.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "DisplayText.h"
#include "ImageLists.h"
#include "SelectFolderForm.h"
#include "TempConfig.h"

// GoogleTest finds this through argument-dependent lookup, which for the global type QString
// searches the global namespace. Inside the unnamed namespace below it would not be found that
// way.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

std::vector<std::string> RowNames(const QListWidget* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
  return names;
}

// Gives the ancestor rows the list should show: "/a/b" becomes "/", "a", "b". The relative path
// leaves out the root, which is therefore put in first.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> names{"/"};
  for (const auto& part : std::filesystem::path(path).relative_path()) names.push_back(part.string());
  return names;
}

QListWidgetItem* RowNamed(const QListWidget* list, const QString& name) {
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  // Ancestors stand above the sub-folders, so when a sub-folder shares an ancestor's name the last
  // match is the sub-folder. The result is null when no row has the name.
  return found.isEmpty() ? nullptr : found.last();
}

void DoubleClickRow(QListWidget* list, QListWidgetItem* item) {
  // A row scrolled out of sight would lie outside the viewport and miss the clicks. The rectangle
  // below is in viewport coordinates, so it is taken after scrolling and the clicks go to the
  // viewport.
  list->scrollToItem(item);
  const QPoint centre = list->visualItemRect(item).center();
  // A real double click is a click followed by a double-click event; the view needs both.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// A folder tree for the chooser, with the home folder pointed into it.
class SelectFolderFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* home = std::getenv("HOME");
    // An unset HOME is remembered apart from an empty one, so that TearDown can unset it again.
    FHadHome = home != nullptr;
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    FSavedHome = home ? home : "";
    setenv("HOME", FHome.Path().c_str(), 1);
    for (const char* folder : {"src/zeta", "src/Alpha", "src/.hidden", "src/beta/deep"})
      FTree.MakeDir(folder);
    FTree.Write("src/file.txt");
    // A link to a folder must be listed like a folder, under the link's own name.
    std::filesystem::create_directory_symlink(FTree / "src/zeta", FTree / "src/link");
  }
  void TearDown() override {
    if (FHadHome)
      setenv("HOME", FSavedHome.c_str(), 1);
    else
      unsetenv("HOME");
    // Both functions outlive the form and the test. They are reset here because TearDown also runs
    // after a failed ASSERT has cut a test short.
    SetSubFolderLister(nullptr);
    SetDialogRunner(nullptr);
  }

  std::string Src() const { return FTree / "src"; }

  TTempFolder FTree;
  TTempFolder FHome;
  std::string FSavedHome;
  bool FHadHome = false;
};

}  // namespace

TEST_F(SelectFolderFormTest, HasTheDesignedControlsAndStretches) {
  TSelectFolderForm form;
  EXPECT_EQ(form.windowTitle(), "Select Directory");
  EXPECT_EQ(form.size(), QSize(312, 354));
  EXPECT_EQ(form.minimumWidth(), 312);
  EXPECT_GE(form.minimumHeight(), 188);
  EXPECT_LE(form.minimumHeight(), 354);
  EXPECT_FALSE(form.windowIcon().isNull());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The small tolerance leaves room for rounding when the sizes are halved.
  EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);

  for (const char* name : {"Label1", "Label2", "Label3", "DriveComboBox1", "DirectoryListBox1",
                           "Button1", "Button2"})
    EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(form.Label1->text(), "&Drive");
  EXPECT_EQ(form.Label1->buddy(), form.DriveComboBox1);
  EXPECT_EQ(form.Label2->text(), "D&irectory");
  EXPECT_EQ(form.Button1->text(), "&OK");
  EXPECT_EQ(form.Button2->text(), "&Cancel");
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_GE(form.DriveComboBox1->minimumWidth(), 204);
  EXPECT_GE(form.DirectoryListBox1->minimumWidth(), 204);
  EXPECT_GE(form.DirectoryListBox1->minimumHeight(), 88);

  form.SetDirectory(Src());
  form.show();
  // The sizes below are meaningful only once the window is shown and its layout has run.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize list = form.DirectoryListBox1->size();
  EXPECT_GE(list.width(), 204);
  EXPECT_GE(list.height(), 200) << "the list takes most of the height";
  EXPECT_EQ(form.DirectoryListBox1->visualItemRect(form.DirectoryListBox1->item(0)).height(), 16);
  const int comboWidth = form.DriveComboBox1->width();
  const int buttonRightGap = form.width() - form.Button2->geometry().right();
  const int buttonTop = form.Button1->y();

  // The window grows by 100 each way, from 312 x 354. The list must take all of it and the drive
  // box the width alone, while the buttons keep their distance from the right edge and their
  // height from the top.
  form.resize(412, 454);
  // Lets pending layout events run before the new sizes are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(form.DirectoryListBox1->size(), list + QSize(100, 100));
  EXPECT_EQ(form.DriveComboBox1->width(), comboWidth + 100);
  EXPECT_EQ(form.width() - form.Button2->geometry().right(), buttonRightGap);
  EXPECT_EQ(form.Button1->y(), buttonTop);
  EXPECT_LT(form.Button1->geometry().bottom(), form.Button2->y());
}

TEST_F(SelectFolderFormTest, DriveBoxListsRootFirstThenHomeAndItsEntryChangesTheList) {
  TSelectFolderForm form;
  ASSERT_GE(form.DriveComboBox1->count(), 2);
  EXPECT_EQ(form.DriveComboBox1->itemText(0), "/");
  // Entry 1 is the home folder set up by the fixture. Its exact path is kept as bytes in the
  // item's data, apart from the text shown.
  EXPECT_EQ(form.DriveComboBox1->itemData(1).toByteArray().toStdString(), FHome.Path());
  QStringList entries;
  for (int i = 0; i < form.DriveComboBox1->count(); ++i) {
    EXPECT_FALSE(entries.contains(form.DriveComboBox1->itemText(i))) << "no duplicates";
    entries << form.DriveComboBox1->itemText(i);
  }

  form.SetDirectory(Src());
  EXPECT_EQ(form.DriveComboBox1->currentIndex(), 0) << "the temporary tree lies under /";
  form.DriveComboBox1->setFocus();
  QTest::keyClick(form.DriveComboBox1, Qt::Key_Down);  // the user picks the home entry
  EXPECT_EQ(form.Directory(), FHome.Path());
  EXPECT_EQ(form.DirectoryListBox1->currentItem()->data(TSelectFolderForm::PathRole).toByteArray(),
            QByteArray::fromStdString(FHome.Path()));

  // A folder under home shows the home entry, the deepest root that holds it, and stays.
  const std::string below = FHome.MakeDir("sub");
  form.SetDirectory(below);
  // Both "/" and the home folder hold this path, and the longer of the two wins.
  EXPECT_EQ(form.DriveComboBox1->currentIndex(), 1);
  // Changing the entry from code must not act like a user's pick, which would have moved the list
  // up to the home folder itself.
  EXPECT_EQ(form.Directory(), below);
  QTest::keyClick(form.DriveComboBox1, Qt::Key_Up);
  EXPECT_EQ(form.Directory(), "/");
}

TEST(DriveRoots, KeepsRootFirstAndReadableFoldersOnce) {
  TTempFolder tree;
  const std::string home = tree.MakeDir("home");
  const std::string volume = tree.MakeDir("volume");
  const std::string file = tree.Write("file");
  // The home path loses its trailing slash, so the later plain one is a repeat and is dropped, as
  // is the second volume. The missing folder, the file and the relative path are left out. "/"
  // leads, then home, then the volume.
  const std::vector<std::string> roots =
      DriveRoots(home + "/", {"/", volume, home, volume, tree / "missing", file, "relative"});
  EXPECT_EQ(roots, (std::vector<std::string>{"/", home, volume}));
  // "/" is there even with no home and no mount points.
  EXPECT_EQ(DriveRoots("", {}), std::vector<std::string>{"/"});
}

TEST(VolumeMountPoints, LeavesOutPseudoFileSystemsAndDecodesEscapes) {
  // The second field is the mount point and the third the file system type. A tmpfs is kept at
  // /tmp but left out under /run, /dev and /sys. Escapes are octal: 040 is 32, a blank, and 134 is
  // 92, a backslash. A line without a second field is skipped, and the rest keep the table's
  // order.
  const std::string table =
      "/dev/sda1 / ext4 rw 0 0\n"
      "overlay / overlay rw 0 0\n"
      "overlay /var/lib/docker/merged overlay rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "tmpfs /sys/fs/cgroup tmpfs rw 0 0\n"
      "cgroup2 /sys/fs/cgroup/unified cgroup2 rw 0 0\n"
      "devtmpfs /dev devtmpfs rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /run/user/1000 tmpfs rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "mqueue /dev/mqueue mqueue rw 0 0\n"
      "systemd-1 /proc/sys/fs/binfmt_misc autofs rw 0 0\n"
      "hugetlbfs /mnt/huge hugetlbfs rw 0 0\n"
      "/dev/sdb1 /media/My\\040Disk\\134x vfat rw 0 0\n"
      "server:/export /mnt/nfs nfs4 rw 0 0\n"
      "broken-line\n"
      "\n";
  EXPECT_EQ(VolumeMountPoints(table),
            (std::vector<std::string>{"/", "/var/lib/docker/merged", "/tmp", "/media/My Disk\\x",
                                      "/mnt/nfs"}));
}

TEST_F(SelectFolderFormTest, ListShowsAncestorsOpenThenSubFoldersSortedClosed) {
  TSelectFolderForm form;
  form.SetDirectory(Src());
  EXPECT_EQ(form.Directory(), Src());

  std::vector<std::string> expected = Components(Src());
  // If Src() were /tmp/x/src, there would be four ancestor rows, "/", "tmp", "x" and "src", at
  // levels 0 to 3. The current folder is row 3, and its sub-folders all have level 4.
  const int ancestors = static_cast<int>(expected.size());
  for (const char* name : {".hidden", "Alpha", "beta", "link", "zeta"}) expected.push_back(name);
  const QListWidget* list = form.DirectoryListBox1;
  EXPECT_EQ(RowNames(list), expected) << "files are not listed; hidden folders and links are";
  EXPECT_EQ(list->currentRow(), ancestors - 1) << "the current folder is selected";

  // QIcon has no comparison of its own, so the icons are compared as drawn pixels.
  const QImage open = Picture(TreeImage(1));
  const QImage closed = Picture(TreeImage(0));
  for (int i = 0; i < list->count(); ++i) {
    const bool ancestor = i < ancestors;
    EXPECT_EQ(list->item(i)->data(TSelectFolderForm::LevelRole).toInt(), ancestor ? i : ancestors)
        << i;
    EXPECT_EQ(Picture(list->item(i)->icon()), ancestor ? open : closed) << i;
  }
  EXPECT_EQ(list->item(ancestors)->data(TSelectFolderForm::PathRole).toByteArray().toStdString(),
            Src() + "/.hidden");
}

TEST_F(SelectFolderFormTest, DoubleClickAndEnterMakeARowCurrentAndLabelFollows) {
  TSelectFolderForm form;
  form.SetDirectory(Src());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The tool tip must hold the full path every time. The label's text is compared only when the
  // path fits its width, since the length of the temporary path differs between machines.
  const auto expectLabelShows = [&form](const std::string& folder) {
    EXPECT_EQ(form.Label3->toolTip(), DisplayText(folder));
    if (form.Label3->fontMetrics().horizontalAdvance(DisplayText(folder)) <= form.Label3->width()) {
      EXPECT_EQ(form.Label3->text(), DisplayText(folder));
    }
  };
  expectLabelShows(Src());

  DoubleClickRow(form.DirectoryListBox1, RowNamed(form.DirectoryListBox1, "beta"));
  EXPECT_EQ(form.Directory(), Src() + "/beta");
  EXPECT_EQ(form.DirectoryListBox1->currentItem()->text(), "beta");
  // The list was rebuilt for "beta", so its one sub-folder is now the last row.
  EXPECT_EQ(form.DirectoryListBox1->item(form.DirectoryListBox1->count() - 1)->text(), "deep");
  expectLabelShows(Src() + "/beta");

  // Enter on an ancestor goes up and leaves the dialog open.
  form.DirectoryListBox1->setFocus();
  // Row 0 is "/", the topmost ancestor.
  form.DirectoryListBox1->setCurrentItem(form.DirectoryListBox1->item(0));
  QTest::keyClick(form.DirectoryListBox1, Qt::Key_Return);
  EXPECT_EQ(form.Directory(), "/");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected) << "not accepted by the default button";
  expectLabelShows("/");
}

TEST_F(SelectFolderFormTest, PathsAreNormalisedAndMissingOnesFallBackToAnAncestor) {
  struct TCase {
    std::string Path;
    std::string Expected;
  };
  // Two missing levels are climbed until src is reached, and a file gives way to the folder that
  // holds it. Doubled slashes, "." and ".." are resolved, and going up from "/" stays at "/".
  const TCase cases[] = {
      {Src() + "/missing/deeper", Src()},
      {Src() + "/beta/../zeta/", Src() + "/zeta"},
      {Src() + "//beta/./deep", Src() + "/beta/deep"},
      {Src() + "/file.txt", Src()},
      {"/..", "/"},
  };
  // One form serves all cases, so each path must be taken regardless of the folder shown before.
  TSelectFolderForm form;
  for (const TCase& c : cases) {
    form.SetDirectory(c.Path);
    EXPECT_EQ(form.Directory(), c.Expected) << c.Path;
    EXPECT_EQ(form.DirectoryListBox1->currentItem()->data(TSelectFolderForm::PathRole).toByteArray(),
              QByteArray::fromStdString(c.Expected))
        << c.Path;
  }
}

TEST_F(SelectFolderFormTest, VanishedOrUnreadableFoldersKeepTheAncestorsSelectable) {
  TSelectFolderForm form;
  form.SetDirectory(Src() + "/beta/deep");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The rows still name the removed folders. "deep" is current, and neither it nor "beta" exists
  // any more, so the double click has to climb two levels to src.
  std::filesystem::remove_all(Src() + "/beta");
  DoubleClickRow(form.DirectoryListBox1, form.DirectoryListBox1->currentItem());
  EXPECT_EQ(form.Directory(), Src()) << "a vanished folder gives way to its nearest ancestor";

  // A folder that cannot be read lists no sub-folders but stays current and selected.
  SetSubFolderLister([](const std::string&, std::vector<std::string>& names) {
    // The lister hands over a name and then reports failure. The partial list must be dropped, so
    // the last row is "zeta" and not "partial".
    names.push_back("partial");
    return false;
  });
  form.SetDirectory(Src() + "/zeta");
  EXPECT_EQ(RowNames(form.DirectoryListBox1).back(), "zeta");
  EXPECT_EQ(form.DirectoryListBox1->currentRow(), form.DirectoryListBox1->count() - 1);
  EXPECT_EQ(form.Directory(), Src() + "/zeta");
}

TEST_F(SelectFolderFormTest, NamesThatAreNotUtf8AreShownDecodedAndKeptAsBytes) {
  // The byte E9 is an accented e in Latin-1 but not valid UTF-8 here. The row shows the decoded
  // letter, C3 A9 in UTF-8, while the path must keep the single byte, since the re-encoded name
  // would be a different folder.
  const std::string latin1 = Src() + "/caf\xE9";
  ASSERT_TRUE(std::filesystem::create_directory(latin1));
  TSelectFolderForm form;
  form.SetDirectory(Src());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QListWidgetItem* row = RowNamed(form.DirectoryListBox1, QString::fromUtf8("caf\xC3\xA9"));
  ASSERT_NE(row, nullptr);
  DoubleClickRow(form.DirectoryListBox1, row);
  EXPECT_EQ(form.Directory(), latin1);
}

TEST_F(SelectFolderFormTest, SelectFolderRunsTheDialogAndReturnsTheChosenFolder) {
  struct TCase {
    QString Caption;
    bool Accept;
    QString ExpectedCaption;
  };
  const TCase cases[] = {
      {"", true, "Select Directory"},
      {"Choose the tree", true, "Choose the tree"},
      {"", false, "Select Directory"},
  };
  for (const TCase& c : cases) {
    QString shownCaption;
    std::string startedAt;
    // Takes the place of the dialog's modal loop: it reads the starting state, goes into "Alpha",
    // clicks a button and returns the result the click left. The cast to a reference throws if
    // another kind of dialog arrives.
    SetDialogRunner([&](QDialog& dialog) {
      auto& form = dynamic_cast<TSelectFolderForm&>(dialog);
      shownCaption = form.windowTitle();
      startedAt = form.Directory();
      form.show();
      DoubleClickRow(form.DirectoryListBox1, RowNamed(form.DirectoryListBox1, "Alpha"));
      (c.Accept ? form.Button1 : form.Button2)->click();
      return form.result();
    });
    // The path is both input and output: the starting folder goes in and the choice comes back.
    // After a cancel it must still be Src(), although the form had already moved to "Alpha".
    std::string path = Src();
    EXPECT_EQ(SelectFolder(path, c.Caption), c.Accept) << c.Caption.toStdString();
    EXPECT_EQ(shownCaption, c.ExpectedCaption);
    EXPECT_EQ(startedAt, Src());
    EXPECT_EQ(path, c.Accept ? Src() + "/Alpha" : Src());
  }
}

TEST_F(SelectFolderFormTest, SelectFolderWithAnEmptyPathStartsAtTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is saved for the tests that follow.
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(Src() + "/zeta");
  std::string startedAt;
  SetDialogRunner([&](QDialog& dialog) {
    startedAt = dynamic_cast<TSelectFolderForm&>(dialog).Directory();
    // Accepts without picking a row, so the path returned is the folder the dialog started in.
    return int(QDialog::Accepted);
  });
  std::string path;
  EXPECT_TRUE(SelectFolder(path, ""));
  // Put back while the temporary tree still exists, so that the process is not left in a deleted
  // folder.
  std::filesystem::current_path(saved);
  EXPECT_EQ(startedAt, Src() + "/zeta");
  EXPECT_EQ(path, Src() + "/zeta");
}

TEST_F(SelectFolderFormTest, EscapeCancels) {
  TSelectFolderForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The key goes to the list, which has no use for Escape, so it passes on to the dialog.
  QTest::keyClick(form.DirectoryListBox1, Qt::Key_Escape);
  // The result is Rejected even before the key, so it is the hidden window that shows the dialog
  // was closed.
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}
