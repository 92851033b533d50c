// The window's project commands against the host double: the enabling rules, Open Project,
// Open File, Add module, Show IDE Editor, the IDE editor at the viewer's caret, the reload of
// a saved project, the include directive on the clipboard and "Add path to ...".
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <array>
#include <optional>

#include "HostDouble.h"
#include "KeyState.h"
#include "ToolsApi.h"
#include "WindowTestUtil.h"

namespace {

using C = TCommandId;

class WindowProjectCommandsTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return Answer;
    });
    Tree.Write("Group.bpg");
    Tree.Write("App/App.bpr");
    Tree.Write("App/Unit1.cpp", "int a;\n\tint\tb;\n");
    Tree.Write("App/Unit1.h", "extern int a;\n");
    Tree.Write("App/Form.pas", "unit Form;\n");
    Tree.Write("Pkg/Widgets.bpk");
    Tree.Write("Lib/Inc.h");
  }
  void TearDown() override {
    SetKeyStateForTesting(nullptr);
    WindowTest::TearDown();
    Host.reset();
  }
  // The window in the host with App.bpr the active project of the open group.
  void OpenInHost() {
    Host.emplace();
    Host->Projects = {Path("App/App.bpr")};
    Open();
    Form->TreeView1->expandAll();
  }
  // The host's calls since the last look.
  std::vector<std::string> TakeCalls() { return std::exchange(Host->Calls, {}); }
  std::string ClipboardBytes() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data("text/plain").toStdString() : std::string();
  }

  std::optional<THostDouble> Host;
  int Answer = mrYes;
};

TEST_F(WindowProjectCommandsTest, EnablingRules) {
  // Open, Open File, Add module, Copy include, Add path to Include, to Lib, Show IDE Editor,
  // Add in current group.
  constexpr std::array<C, 8> commands{C::OpenAction,         C::OpenFileAction,         C::AddModuleAction,
                                      C::CopyIncludeHFileAction, C::AddToIncludeAction, C::AddToLibAction,
                                      C::HideAction,         C::AdInCurrentAction};
  struct TCase {
    const char* Selected;  // nullptr: nothing selected
    bool InHost;
    bool Busy;
    std::array<int, 8> Enabled;  // in the order of commands
  };
  const TCase cases[] = {
      {"Group.bpg", true, false, {1, 0, 0, 0, 1, 1, 1, 1}},
      {"App/App.bpr", true, false, {1, 0, 0, 0, 1, 1, 1, 1}},
      {"Pkg/Widgets.bpk", true, false, {1, 0, 0, 0, 1, 1, 1, 1}},
      {"App/Unit1.cpp", true, false, {0, 1, 1, 0, 1, 1, 1, 1}},
      {"App/Unit1.h", true, false, {0, 1, 0, 1, 1, 1, 1, 1}},
      {"App/Form.pas", true, false, {0, 1, 1, 0, 1, 1, 1, 1}},
      {"App", true, false, {0, 0, 0, 0, 1, 1, 1, 1}},
      {nullptr, true, false, {0, 0, 0, 0, 0, 0, 1, 1}},
      {"App/Unit1.h", true, true, {0, 0, 0, 0, 0, 0, 1, 0}},
      // Without a host only the include directive works (no external editor is set).
      {"App/Unit1.h", false, false, {0, 0, 0, 1, 0, 0, 0, 0}},
      {"App/App.bpr", false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"App/Unit1.cpp", false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  Open();
  Form->TreeView1->expandAll();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Selected ? c.Selected : "(none)") + (c.InHost ? " in the host" : " alone") +
                 (c.Busy ? ", busy" : ""));
    if (c.InHost && !Host) Host.emplace();
    if (!c.InHost) Host.reset();
    if (c.Selected)
      Select(c.Selected);
    else
      Form->TreeView1->setCurrentItem(nullptr);
    Form->Busy = c.Busy;
    for (std::size_t i = 0; i < commands.size(); ++i)
      EXPECT_EQ(Enabled(commands[i]), c.Enabled[i] != 0) << commands[i];
    Form->Busy = false;
  }
}

TEST_F(WindowProjectCommandsTest, OpenProjectOpensFromItsOwnFolderAndPackagesFollowTheToggle) {
  OpenInHost();
  Select("Pkg/Widgets.bpk");
  ASSERT_TRUE(Checked(C::AdInCurrentAction));
  ASSERT_TRUE(Execute(C::OpenAction));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(Path("Pkg")));
  ASSERT_TRUE(Execute(C::AdInCurrentAction));  // off: a package opens in a new group
  ASSERT_TRUE(Execute(C::OpenAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenProject(" + Path("Pkg/Widgets.bpk") + ",false)",
                                                   "ActionServices.OpenProject(" + Path("Pkg/Widgets.bpk") + ",true)"}));

  // Projects and groups go through open-file whatever the toggle; one in the start folder
  // makes that the current folder.
  Select("App/App.bpr");
  ASSERT_TRUE(Execute(C::OpenAction));
  Select("Group.bpg");
  ASSERT_TRUE(Execute(C::AdInCurrentAction));
  ASSERT_TRUE(Execute(C::OpenAction));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(Path()));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + Path("App/App.bpr") + ")",
                                                   "ActionServices.OpenFile(" + Path("Group.bpg") + ")"}));
  EXPECT_TRUE(Boxes.empty());

  // A folder that cannot be entered is reported, and the project opened all the same.
  Select("App/App.bpr");
  std::filesystem::remove_all(Path("App"));
  ASSERT_TRUE(Execute(C::OpenAction));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.toStdString(), "Directory " + Path("App") + "set failed!");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(Boxes[0].Buttons, mbOK);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + Path("App/App.bpr") + ")"}));

  // The double click opens a project.
  Select("Group.bpg");
  emit Form->TreeView1->itemDoubleClicked(Item("Group.bpg"), 0);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + Path("Group.bpg") + ")"}));
}

TEST_F(WindowProjectCommandsTest, OpenFileAndAddModuleAfterItsQuestion) {
  OpenInHost();
  Select("App/Form.pas");
  ASSERT_TRUE(Execute(C::OpenFileAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + Path("App/Form.pas") + ")"}));
  EXPECT_EQ(std::filesystem::current_path().string(), SavedCurrentDir.toStdString()) << "not changed";

  Answer = mrNo;
  ASSERT_TRUE(Execute(C::AddModuleAction));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.toStdString(), "Add unit \"Form.pas\" into project \"" + Path("App/App.bpr") + "\"?");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(Boxes[0].Buttons, mbYes | mbNo);
  EXPECT_TRUE(TakeCalls().empty()) << "No changes nothing";
  Answer = mrYes;
  ASSERT_TRUE(Execute(C::AddModuleAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Project.AddFile(" + Path("App/Form.pas") + ",true)"}));

  // Without an active project nothing is asked.
  Host->ActiveProject = -1;
  Boxes.clear();
  ASSERT_TRUE(Execute(C::AddModuleAction));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(WindowProjectCommandsTest, EditSourcePutsTheIdeCaretOnTheViewersLineAndScreenColumn) {
  OpenInHost();
  const std::string unit = Path("App/Unit1.cpp");
  Host->AddBuffer(unit, "int a;\n\tint\tb;\n", 0);
  Host->AddBuffer(Path("Other.cpp"), "", 0);  // on top until the open
  Select("App/Unit1.cpp");
  Form->Viewer->SetCaret(1, 5);  // before "b": a tab, "int" and a tab, 4 wide, lie before it
  ASSERT_TRUE(Execute(C::EditProjectAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + unit + ")", "EditPosition.Move(2,9)",
                                                   "EditBuffer.Show(" + unit + ")"}));

  Form->EditorTabWidth = 8;
  ASSERT_TRUE(Execute(C::EditProjectAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + unit + ")", "EditPosition.Move(2,17)",
                                                   "EditBuffer.Show(" + unit + ")"}));
  Form->EditorTabWidth = 4;

  // The IDE shows the unit's form: its text comes to the front through AppBuilder's command,
  // only while that is enabled.
  Host->Buffers[0]->FormShown = true;
  Host->ViewToggleForm->setEnabled(false);
  ASSERT_TRUE(Execute(C::EditProjectAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + unit + ")"}));
  Host->ViewToggleForm->setEnabled(true);
  ASSERT_TRUE(Execute(C::EditProjectAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + unit + ")",
                                                   "AppBuilder.ViewToggleFormCommand", "EditPosition.Move(2,9)",
                                                   "EditBuffer.Show(" + unit + ")"}));

  // Another file than the viewed one only opens.
  Form->Viewer->ShowFile(Path("App/Unit1.h"), TSourceViewer::FileKindOfName(Path("App/Unit1.h")));
  ASSERT_TRUE(Execute(C::EditProjectAction));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ActionServices.OpenFile(" + unit + ")"}));

  // No editor services: said, and nothing opened.
  Host->Refuse(IOTAEditorServices::IID);
  ASSERT_TRUE(Execute(C::EditProjectAction));
  EXPECT_TRUE(TakeCalls().empty());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Editor services not found");
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
}

TEST_F(WindowProjectCommandsTest, ScreenColumnExpandsTabs) {
  struct TCase {
    const char* Line;
    int Column;
    int TabWidth;
    int Screen;
  };
  const TCase cases[] = {
      {"abc", 1, 4, 1},       {"abc", 3, 4, 3},     {"\tb", 2, 4, 5},      {"ab\tc", 4, 4, 5},
      {"abcd\te", 6, 4, 9},   {"\t\tx", 3, 8, 17},  {"a\tb", 3, 1, 3},     {"\tb", 2, 0, 2},
      {"\xF0\x9F\x98\x80x", 3, 4, 2},  // a character beyond U+FFFF is two code units, one cell
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(ScreenColumn(QString::fromUtf8(c.Line), c.Column, c.TabWidth), c.Screen);
  }
}

TEST_F(WindowProjectCommandsTest, ReloadMatchesTheGroupsProjectIgnoringCase) {
  OpenInHost();
  struct TCase {
    std::vector<std::string> Projects;
    std::vector<std::string> Modules;
    const char* Saved;
    std::vector<std::string> Calls;
  };
  const std::string group = THostDouble::GroupFileName;
  const std::vector<std::string> projects{"/w/Other.bpr", "/w/src/Project1.bpr"};
  const TCase cases[] = {
      {projects, {group}, "/W/SRC/PROJECT1.BPR", {"ActionServices.ReloadFile(/w/src/Project1.bpr)"}},
      {projects, {"Unit1.cpp", group}, "/w/src/project1.bpr", {"ActionServices.ReloadFile(/w/src/Project1.bpr)"}},
      {projects, {group}, "/w/src/Project2.bpr", {}},
      {projects, {}, "/w/src/Project1.bpr", {}},
      {projects, {"", group}, "/w/src/Project1.bpr", {}},  // the search stops at an empty slot
      // Names that differ only in case: the saved file's own project.
      {{"/w/p.bpr", "/w/P.bpr"}, {group}, "/w/P.bpr", {"ActionServices.ReloadFile(/w/P.bpr)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Saved);
    Host->Projects = c.Projects;
    Host->Modules = c.Modules;
    Form->IdeProjectCommands().ReloadProjectInIde(c.Saved);
    EXPECT_EQ(TakeCalls(), c.Calls);
  }
}

TEST_F(WindowProjectCommandsTest, ShowIdeEditorTurnsStayOnTopOff) {
  OpenInHost();
  ASSERT_TRUE(Execute(C::StayOnTopAction));
  ASSERT_TRUE(Execute(C::HideAction));
  EXPECT_TRUE(Checked(C::StayOnTopAction)) << "no file open in the IDE: nothing";
  EXPECT_TRUE(TakeCalls().empty());

  Host->AddBuffer(Path("App/Unit1.cpp"), "", 0);
  ASSERT_TRUE(Execute(C::HideAction));
  EXPECT_FALSE(Checked(C::StayOnTopAction));
  EXPECT_FALSE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"EditBuffer.Show(" + Path("App/Unit1.cpp") + ")"}));

  Host->Refuse(IOTAEditorServices::IID);
  ASSERT_TRUE(Execute(C::HideAction));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "Editor services not found");
}

TEST_F(WindowProjectCommandsTest, IncludeDirectiveOnTheClipboard) {
  Tree.Write("Lib/Unit\xE9.h");
  OpenInHost();
  struct TCase {
    const char* Header;
    const char* Project;  // nullptr: no active project
    std::string Bytes;
  };
  const TCase cases[] = {
      {"App/Unit1.h", "App/App.bpr", "#include \"Unit1.h\"\n"},
      {"App/Unit1.h", "APP/App.bpr", "#include \"Unit1.h\"\n"},  // folders compared ignoring case
      {"Lib/Inc.h", "App/App.bpr", "#include <Inc.h>\n"},
      {"App/Unit1.h", nullptr, "#include <Unit1.h>\n"},
      {"Lib/Unit\xE9.h", "Lib/Lib.bpr", "#include \"Unit\xE9.h\"\n"},  // the name's own bytes
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Header);
    Host->Projects = {c.Project ? Path(c.Project) : ""};
    Host->ActiveProject = c.Project ? 0 : -1;
    QGuiApplication::clipboard()->setText("before");
    ASSERT_TRUE(Form->SelectPath(Path(c.Header)));
    ASSERT_TRUE(Execute(C::CopyIncludeHFileAction));
    EXPECT_EQ(ClipboardBytes(), c.Bytes);
  }
  // Ctrl+C in the tree is the command's, not the tree's copy of the item's text.
  Host->Projects = {Path("App/App.bpr")};
  Host->ActiveProject = 0;
  Select("App/Unit1.h");
  QApplication::setActiveWindow(Form.get());
  Form->TreeView1->setFocus();
  QTest::keyClick(Form->TreeView1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ClipboardBytes(), "#include \"Unit1.h\"\n");

  Host.reset();
  QGuiApplication::clipboard()->setText("before");
  ASSERT_TRUE(Execute(C::CopyIncludeHFileAction));
  EXPECT_EQ(ClipboardBytes(), "#include <Unit1.h>\n") << "without a host";
}

TEST_F(WindowProjectCommandsTest, AddPathToTheActiveProjectsOptions) {
  Tree.Write("a;b/x.h");
  OpenInHost();
  const std::string project = Path("App/App.bpr");
  const std::string root = Tree.MakeDir("CB6");
  Form->IdeRootDir = root;
  auto& options = Host->Options[project];
  bool ctrl = false;
  // Ctrl counts as it is before the question: the question's answer lets it go.
  SetKeyStateForTesting([&] { return TKeyState{false, ctrl}; });
  SetMessageBoxRunner([&](const TMessageBox& box) {
    Boxes.push_back(box);
    ctrl = false;
    return Answer;
  });

  struct TCase {
    const char* Selected;
    C Command;
    bool Ctrl;
    int Answer;
    std::string Before;
    std::optional<std::string> After;  // nothing: not set
  };
  const TCase cases[] = {
      {"Lib", C::AddToIncludeAction, false, mrNo, "", std::nullopt},
      {"Lib", C::AddToIncludeAction, false, mrYes, "", "../Lib"},
      {"Lib/Inc.h", C::AddToLibAction, false, mrYes, "x;y", "x;y;../Lib"},  // a file's own folder
      {"Lib", C::AddToLibAction, true, mrYes, "x;y", "../Lib;x;y"},
      {"Lib", C::AddToIncludeAction, false, mrYes, "../lib/", std::nullopt},  // there already
      {"App", C::AddToIncludeAction, false, mrYes, "", "../App"},  // its own folder, seen from inside
      {"Lib", C::AddToIncludeAction, false, mrYes, root + "/Include", "$(BCB)/Include;../Lib"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Selected) + " " + c.Before);
    const std::string option = c.Command == C::AddToIncludeAction ? "IncludePath" : "LibPath";
    options[option] = c.Before;
    ctrl = c.Ctrl;
    Answer = c.Answer;
    Boxes.clear();
    Select(c.Selected);
    ASSERT_TRUE(Execute(c.Command));
    ASSERT_EQ(Boxes.size(), 1u);
    const std::string folder = Path(c.Selected == std::string("Lib/Inc.h") ? "Lib" : c.Selected);
    EXPECT_EQ(Boxes[0].Text.toStdString(),
              "Add path \"" + folder + "\" to \"" + option + "\" Option of the project \"" + project + "\"?");
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Boxes[0].Buttons, mbYes | mbNo);
    const std::vector<std::string> calls = TakeCalls();
    if (c.After) {
      EXPECT_EQ(calls, (std::vector<std::string>{"ProjectOptions.SetOptionValue(" + option + "," + *c.After + ")",
                                                 "ProjectOptions.SetModifiedState(true)"}));
    } else {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(options[option], c.Before);
    }
  }

  // A folder an option cannot hold is refused before the question.
  Boxes.clear();
  Select("a;b");
  ASSERT_TRUE(Execute(C::AddToIncludeAction));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_TRUE(TakeCalls().empty());

  // Without an active project nothing is asked.
  Host->ActiveProject = -1;
  Boxes.clear();
  ASSERT_TRUE(Execute(C::AddToIncludeAction));
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace
