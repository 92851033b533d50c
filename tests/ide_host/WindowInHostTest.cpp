// The Tarnwick window inside the real host, reached through its controls' names as the package
// keeps its classes to itself: "Edit source" on a source puts the host editor's caret on the
// viewer's line and column; "Add path to Include" on the examples' group, saved by the host,
// changes only that value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <filesystem>

#include "ActionList.h"
#include "AppBuilderForm.h"
#include "DialogRunner.h"
#include "EditBuffer.h"
#include "FileContents.h"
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

// The host with the package loaded; every question is answered Yes.
class WindowInHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int((box.Buttons & mbYes) ? mrYes : mrOk);
    });
  }
  void TearDown() override {
    if (QWidget* window = TarnwickWindow()) window->close();
    Settle();
    Host.UnloadPackages();
    SetMessageBoxRunner(nullptr);
  }
  // Runs "&Tarnwick ..." on startFolder and selects the tree's item text; the window's tree.
  QTreeWidget* StartWindow(const std::string& startFolder, const QString& text) {
    {
      TRegistry window;
      EXPECT_TRUE(window.OpenKey("Software\\KLD\\BCB Tarnwick", true));
      // A complete key as a run of the window leaves it, starting in the tree.
      for (const char* name : {"Left", "Top", "Width", "Height", "Panel1Width"}) window.WriteInteger(name, 300);
      window.WriteInteger("StayOnTop", 0);
      window.WriteInteger("Filter", 63);
      TStringList folders;
      folders.Append(startFolder);
      EXPECT_TRUE(RegWriteStrings(window, "DirHistory", folders));
      // The editor settings the host's Editor Options write, which both sides read.
      TRegistry editor;
      EXPECT_TRUE(editor.OpenKey("\\SOFTWARE\\Borland\\C++Builder\\5.0\\Editor\\Options", true));
      editor.WriteString("Editor Font", "Monospace");
      editor.WriteString("Tab Stops", "4");
    }
    Host.MainWindow()->show();
    std::string error;
    if (!Host.LoadPackage(TARNWICK_PACKAGE, error)) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    Host.ActionList()->Find("KLDBCBTarnwick_Action")->Execute();
    Settle();
    Window = TarnwickWindow();
    auto* tree = Window ? Window->findChild<QTreeWidget*>("TreeView1") : nullptr;
    if (!tree) return nullptr;
    tree->expandAll();
    QTreeWidgetItem* item = FindItem(tree, text);
    if (!item) return nullptr;
    tree->setCurrentItem(item);
    Settle();
    return tree;
  }
  bool RunWindowCommand(const char* name) {
    auto* action = Window->findChild<TAction*>(name);
    const bool ran = action && action->Execute();
    Settle();
    return ran;
  }

  TTempConfig Config;
  TTempFolder Tree;
  TIdeHost Host;
  QWidget* Window = nullptr;
  std::vector<TMessageBox> Boxes;
};

TEST_F(WindowInHostTest, EditSourcePutsTheHostEditorsCaretOnTheViewersLineAndColumn) {
  const std::string unit = Tree.Write("App/Unit1.cpp", "int a;\n\tint\tb;\n");
  ASSERT_TRUE(StartWindow(Tree.Path(), "Unit1.cpp"));
  auto* viewer = Window->findChild<QsciScintilla*>();
  ASSERT_NE(viewer, nullptr);
  viewer->setCursorPosition(1, 5);  // before "b", after a tab, "int" and a tab
  ASSERT_TRUE(RunWindowCommand("EditProjectAction"));

  TEditBuffer* buffer = Host.TopBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->FileName(), unit);
  EXPECT_EQ(buffer->Row(), 2);
  EXPECT_EQ(buffer->Column(), 9) << "tabs 4 wide: the on-screen column";
  EXPECT_EQ(buffer->Read(1), "b");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(WindowInHostTest, AddPathToIncludeWithYesThenSaveProjectChangesOnlyThatValue) {
  const std::string examples = Tree.Path() + "/examples";
  std::filesystem::copy(TARNWICK_EXAMPLES, examples, std::filesystem::copy_options::recursive);
  const std::string bpr = examples + "/Editor/Editor.bpr";
  const std::string original = ReadFile(bpr);
  ASSERT_TRUE(Host.OpenAnyFile(examples + "/Samples.bpg"));
  ASSERT_TRUE(StartWindow(examples, "Viewer"));
  ASSERT_TRUE(RunWindowCommand("AddToIncludeAction"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.toStdString(), "Add path \"" + examples + "/Viewer\" to \"IncludePath\" Option of the project \"" +
                                             bpr + "\"?");
  EXPECT_TRUE(Host.Projects().ActiveProject()->Modified());
  Host.ActionList()->Update();
  ASSERT_TRUE(Host.Command("ProjectSaveCommand")->Execute());
  std::string expected = original;
  const std::string value = "vcl;..\\Widgets\"";
  ASSERT_NE(expected.find(value), std::string::npos);
  expected.replace(expected.find(value), value.size(), "vcl;..\\Widgets;..\\Viewer\"");
  EXPECT_EQ(ReadFile(bpr), expected);
  EXPECT_EQ(Boxes.size(), 1u) << "saved without a message";
}

}  // namespace
