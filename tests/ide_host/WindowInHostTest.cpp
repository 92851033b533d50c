// The Tarnwick window inside the real host, reached through its controls' names as the package
// keeps its classes to itself: "Edit source" on a source puts the host editor's caret on the
// viewer's line and column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include "ActionList.h"
#include "AppBuilderForm.h"
#include "DialogRunner.h"
#include "EditBuffer.h"
#include "IdeHost.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "StringList.h"
#include "TempConfig.h"

namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

QWidget* TarnwickWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "BCBTarnwickForm") return window;
  return nullptr;
}

QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

TEST(WindowInHostTest, EditSourcePutsTheHostEditorsCaretOnTheViewersLineAndColumn) {
  TTempConfig config;
  std::vector<TMessageBox> boxes;
  SetMessageBoxRunner([&](const TMessageBox& box) {
    boxes.push_back(box);
    return int(mrOk);
  });
  TTempFolder tree;
  const std::string unit = tree.Write("App/Unit1.cpp", "int a;\n\tint\tb;\n");
  {
    TRegistry window;
    ASSERT_TRUE(window.OpenKey("Software\\KLD\\BCB Tarnwick", true));
    // A complete key as a run of the window leaves it, starting in the tree.
    for (const char* name : {"Left", "Top", "Width", "Height", "Panel1Width"}) window.WriteInteger(name, 300);
    window.WriteInteger("StayOnTop", 0);
    window.WriteInteger("Filter", 63);
    TStringList folders;
    folders.Append(tree.Path());
    ASSERT_TRUE(RegWriteStrings(window, "DirHistory", folders));
    // The editor settings the host's Editor Options write, which both sides read.
    TRegistry editor;
    ASSERT_TRUE(editor.OpenKey("\\SOFTWARE\\Borland\\C++Builder\\5.0\\Editor\\Options", true));
    editor.WriteString("Editor Font", "Monospace");
    editor.WriteString("Tab Stops", "4");
  }
  TIdeHost host;
  host.MainWindow()->show();
  std::string error;
  ASSERT_NE(host.LoadPackage(TARNWICK_PACKAGE, error), nullptr) << error;
  ASSERT_TRUE(host.ActionList()->Find("KLDBCBTarnwick_Action")->Execute());
  Settle();
  QWidget* window = TarnwickWindow();
  ASSERT_NE(window, nullptr);
  auto* treeView = window->findChild<QTreeWidget*>("TreeView1");
  ASSERT_NE(treeView, nullptr);
  treeView->expandAll();
  QTreeWidgetItem* item = FindItem(treeView, "Unit1.cpp");
  ASSERT_NE(item, nullptr);
  treeView->setCurrentItem(item);
  Settle();
  auto* viewer = window->findChild<QsciScintilla*>();
  ASSERT_NE(viewer, nullptr);
  viewer->setCursorPosition(1, 5);  // before "b", after a tab, "int" and a tab
  auto* editSource = window->findChild<TAction*>("EditProjectAction");
  ASSERT_NE(editSource, nullptr);
  ASSERT_TRUE(editSource->Execute());
  Settle();

  TEditBuffer* buffer = host.TopBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->FileName(), unit);
  EXPECT_EQ(buffer->Row(), 2);
  EXPECT_EQ(buffer->Column(), 9) << "tabs 4 wide: the on-screen column";
  EXPECT_EQ(buffer->Read(1), "b");
  EXPECT_TRUE(boxes.empty());
  window->close();
  Settle();
  host.UnloadPackages();
  SetMessageBoxRunner(nullptr);
}

}  // namespace
