// The real host's projects, offscreen: the examples' group opened through the services, the
// Project Manager, options and units saved byte for byte, refusals, reload and close prompts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <filesystem>

#include "AppBuilderForm.h"
#include "DialogRunner.h"
#include "EditBuffer.h"
#include "FileContents.h"
#include "IdeHost.h"
#include "ProjectManagerForm.h"
#include "ProjectOptionsForm.h"
#include "TempConfig.h"

namespace {

// Drives a real TIdeHost over a private copy of the examples and checks the outcome through the
// service interfaces, the widgets and the bytes on disk. Message boxes go to a runner that records
// them and answers from a queue, and modal dialogs go to a runner the test installs, so nothing
// waits for a user. Most of the tests open the group first, change a project or an editor, run a
// command, and then compare the boxes shown, the modified state and the files.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so the search text must carry enough context to hit the
  // right place, as "vcl;..\Widgets" does where "..\Widgets" alone could hit another path.
  const std::string::size_type at = text.find(from);
  // A non-fatal check, because ASSERT_NE returns without a value and cannot be used in a function
  // that returns a string. On a miss the text comes back unchanged.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class IdeHostProjectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests overwrite, chmod and save these files, so each test works on its own copy and
    // leaves the source tree as it was.
    std::filesystem::copy(TARNWICK_EXAMPLES, Temp.Path() + "/examples", std::filesystem::copy_options::recursive);
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      // With no answer queued a box gets OK. An unexpected box therefore doesn't stop the test,
      // but it stays in Boxes, where the count checks find it.
      if (Answers.empty()) return int(mrOk);
      const int answer = Answers.front();
      Answers.pop_front();
      return answer;
    });
  }
  // The recorder captures this fixture, and Boxes and Answers are destroyed before Host because
  // they are declared after it. Clearing the runners here keeps a box shown during the host's
  // destruction from reaching dead members.
  void TearDown() override {
    SetMessageBoxRunner(nullptr);
    SetDialogRunner(nullptr);
  }
  std::string Example(const std::string& name) const { return Temp.Path() + "/examples/" + name; }
  // Opens the examples' group through the action services; its group through the modules.
  TIntfPtr<IOTAProjectGroup> OpenSamples() {
    EXPECT_TRUE(IdeService<IOTAActionServices>()->OpenFile(Example("Samples.bpg")));
    const TIntfPtr<IOTAModuleServices> modules = IdeService<IOTAModuleServices>();
    // The group is expected as module 0. The result is null when nothing is open or the first
    // module is no group, so callers check it before use.
    return modules->GetModuleCount() > 0 ? Supports<IOTAProjectGroup>(modules->GetModule(0))
                                         : TIntfPtr<IOTAProjectGroup>();
  }
  bool Run(const char* command) {
    // Refreshes the enabled states first, so that Execute works on the host's present state and
    // not on the one left by an earlier command.
    Host.ActionList()->Update();
    return Host.Command(command)->Execute();
  }
  static void Settle() {
    // Handling one event may post another, which a later round picks up. The fixed count keeps the
    // loop finite.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }

  // Members are constructed in this order, so the temporary configuration and folder exist before
  // the host and outlive it. The host is already built when SetUp installs the message box runner.
  TTempConfig Config;
  TTempFolder Temp;
  TIdeHost Host;
  std::vector<TMessageBox> Boxes;
  std::deque<int> Answers;
};

// Looks at direct children only, by the exact text of column 0; a unit is found by first finding
// its project. Null when there is no match.
QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& text) {
  for (int i = 0; i < item->childCount(); ++i)
    if (item->child(i)->text(0) == text) return item->child(i);
  return nullptr;
}

void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
  // visualItemRect gives a usable rectangle in viewport coordinates only for an item that is in
  // view, so scroll before taking the centre.
  tree->scrollToItem(item);
  const QPoint centre = tree->visualItemRect(item).center();
  // A real double click is a click followed by a double-click event; the view needs both.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
  QCoreApplication::processEvents();
}

TEST_F(IdeHostProjectsTest, TheProjectCommandsInTheMenusAndWhenTheyAreEnabled) {
  const std::pair<const char*, const char*> items[] = {
      {"ProjectAddItem", "ProjectAddCommand"},         {"ProjectSaveItem", "ProjectSaveCommand"},
      {"ProjectSaveAllItem", "FileSaveAllCommand"},    {"ProjectOptionsItem", "ProjectOptionsCommand"},
      {"FileSaveAllItem", "FileSaveAllCommand"},       {"FileCloseAllItem", "FileCloseAllCommand"},
      {"ViewProjectManagerItem", "ViewProjectManagerCommand"}};
  // Two menu items may share a command: both Save All items lead to FileSaveAllCommand.
  for (const auto& [item, command] : items) {
    TMenuItem* found = FindMenuItem(Host.MainMenu(), item);
    ASSERT_NE(found, nullptr) << item;
    // Compares pointers: the item must hold the host's own action object, so that enabling the
    // command also enables the item.
    EXPECT_EQ(found->Action(), Host.Command(command)) << item;
  }
  EXPECT_EQ(FindMenuItem(Host.MainMenu(), "ProjectAddItem")->Parent()->Name(), "ProjectMenu");
  EXPECT_EQ(FindMenuItem(Host.MainMenu(), "ViewProjectManagerItem")->Parent()->Name(), "ViewMenu");
  // Gives one digit per command, in the order of the list below. "000001" means that with nothing
  // open only ViewProjectManagerCommand is enabled.
  auto enabled = [this] {
    Host.ActionList()->Update();
    std::string states;
    for (const char* name : {"ProjectAddCommand", "ProjectOptionsCommand", "ProjectSaveCommand",
                             "FileSaveAllCommand", "FileCloseAllCommand", "ViewProjectManagerCommand"})
      states += Host.Command(name)->isEnabled() ? '1' : '0';
    return states;
  };
  EXPECT_EQ(enabled(), "000001");
  ASSERT_TRUE(OpenSamples());
  EXPECT_EQ(enabled(), "111011") << "Save All waits for a change";
  // Marking the second project as changed is enough to turn the fourth digit, FileSaveAllCommand,
  // from 0 to 1.
  Host.Projects().SetMarked(1, true);
  EXPECT_EQ(enabled(), "111111");
}

TEST_F(IdeHostProjectsTest, TheGroupInTheModulesAndTheProjectManager) {
  const TIntfPtr<IOTAProjectGroup> group = OpenSamples();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetFileName(), Example("Samples.bpg"));
  ASSERT_EQ(group->GetProjectCount(), 3);
  const char* const projects[] = {"Editor/Editor.bpr", "Viewer/Viewer.bpr", "Widgets/Widgets.bpk"};
  // The projects keep a fixed order, and the tests below rely on it: 0 is Editor, 1 is Viewer, 2
  // is Widgets.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group->GetProject(i)->GetFileName(), Example(projects[i]));
  EXPECT_EQ(group->GetActiveProject()->GetFileName(), Example("Editor/Editor.bpr"));
  // An index just past the end answers null and does not fail.
  EXPECT_FALSE(group->GetProject(3));
  EXPECT_TRUE(Host.MainWindow()->windowTitle().endsWith("Editor"));

  // Open files follow the group; a source is no group.
  ASSERT_TRUE(IdeService<IOTAActionServices>()->OpenFile(Example("Editor/Utils.cpp")));
  const TIntfPtr<IOTAModuleServices> modules = IdeService<IOTAModuleServices>();
  // The group stays module 0 and the opened source becomes module 1.
  ASSERT_EQ(modules->GetModuleCount(), 2);
  EXPECT_EQ(modules->GetModule(1)->GetFileName(), Example("Editor/Utils.cpp"));
  EXPECT_FALSE(Supports<IOTAProjectGroup>(modules->GetModule(1)));
  EXPECT_FALSE(modules->GetModule(2));

  EXPECT_TRUE(Host.ProjectManager()->isVisible()) << "shown by the open";
  // Hidden first, so that the command itself has to bring the window back.
  Host.ProjectManager()->hide();
  ASSERT_TRUE(Run("ViewProjectManagerCommand"));
  Settle();
  EXPECT_TRUE(Host.ProjectManager()->isVisible());
  QTreeWidget* tree = Host.ProjectManager()->Tree;
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* top = tree->topLevelItem(0);
  EXPECT_EQ(top->text(0), "Samples");
  ASSERT_EQ(top->childCount(), 3);
  EXPECT_TRUE(top->child(0)->font(0).bold()) << "the active project";
  EXPECT_FALSE(top->child(1)->font(0).bold());
  EXPECT_EQ(Child(top, "Widgets.bpk")->childCount(), 5);
  // A double click on a project makes it the active one; on a unit, as further down, it opens the
  // file in an editor.
  DoubleClick(tree, Child(top, "Viewer.bpr"));
  EXPECT_EQ(group->GetActiveProject()->GetFileName(), Example("Viewer/Viewer.bpr"));
  // Fetched again rather than reusing the pointer taken before the active project changed, so the
  // check doesn't depend on the tree keeping its items.
  top = tree->topLevelItem(0);
  EXPECT_TRUE(Child(top, "Viewer.bpr")->font(0).bold());
  DoubleClick(tree, Child(Child(top, "Viewer.bpr"), "ViewerMain.pas"));
  ASSERT_NE(Host.TopBuffer(), nullptr);
  EXPECT_EQ(Host.TopBuffer()->FileName(), Example("Viewer/ViewerMain.pas"));

  // Held after its group closed: empty.
  const TIntfPtr<IOTAProject> editor = group->GetProject(0);
  ASSERT_TRUE(Run("FileCloseAllCommand"));
  // The interfaces are still held here but their group is gone: they answer with zero, empty
  // strings or null instead of reaching into closed projects.
  EXPECT_EQ(group->GetProjectCount(), 0);
  EXPECT_EQ(group->GetFileName(), "");
  EXPECT_EQ(editor->GetFileName(), "");
  EXPECT_FALSE(editor->GetProjectOptions());
  EXPECT_EQ(modules->GetModuleCount(), 0);
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  // The same file opened again gets a new group object; the old handles must not come back to life
  // with it.
  ASSERT_TRUE(OpenSamples());
  EXPECT_EQ(group->GetProjectCount(), 0) << "nor does it answer for the next group";
  EXPECT_EQ(editor->GetFileName(), "");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(IdeHostProjectsTest, OptionsAndUnitsSaveOnlyTheirBytes) {
  const std::string bpr = Example("Editor/Editor.bpr");
  // The baseline for the whole test: the expected file is built from it by text replacement, so a
  // byte changed anywhere else fails the comparison.
  const std::string original = ReadFile(bpr);
  const TIntfPtr<IOTAProjectGroup> group = OpenSamples();
  ASSERT_TRUE(group);
  const TIntfPtr<IOTAProjectOptions> options = group->GetActiveProject()->GetProjectOptions();
  ASSERT_TRUE(options);
  // The options interface speaks with forward slashes while the file keeps backslashes:
  // "../Widgets" here is "..\Widgets" in the .bpr.
  EXPECT_EQ(options->GetOptionValue("IncludePath"), "$(BCB)/include;$(BCB)/include/vcl;../Widgets");
  options->SetOptionValue("IncludePath", "$(BCB)/include;$(BCB)/include/vcl;../Widgets;../Viewer");
  options->SetModifiedState(true);
  ASSERT_TRUE(Run("ProjectSaveCommand"));
  const std::string withPath = Replaced(original, "vcl;..\\Widgets\"", "vcl;..\\Widgets;..\\Viewer\"");
  EXPECT_EQ(ReadFile(bpr), withPath);
  // A successful save clears the modified state.
  EXPECT_FALSE(Host.Projects().AnyModified());

  // Project > Options and Add to Project, through the dialog runner.
  const std::string unit = Temp.Write("examples/Editor/Extra.cpp", "int extra;\n");
  // One runner serves both commands, and the dialog's class tells which of them is open.
  SetDialogRunner([&](QDialog& dialog) {
    if (auto* form = qobject_cast<TProjectOptionsForm*>(&dialog)) {
      EXPECT_EQ(form->LibPath->text(), "$(BCB)/lib/obj;$(BCB)/lib;../Widgets");
      // The value tests two conversions at once: "/opt/x & y" must reach the file as "\opt\x &amp;
      // y", with its slashes turned and the ampersand escaped for XML.
      form->LibPath->setText("$(BCB)/lib/obj;$(BCB)/lib;../Widgets;/opt/x & y");
    } else if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
      // The chooser has to start in the active project's folder.
      EXPECT_EQ(chooser->directory().absolutePath().toStdString(), Example("Editor"));
      chooser->selectFile(QString::fromStdString(unit));
    }
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Run("ProjectOptionsCommand"));
  ASSERT_TRUE(Run("ProjectAddCommand"));
  // Save All writes the editors' files too.
  std::string error;
  TEditBuffer* utils = Host.OpenFile(Example("Editor/Utils.cpp"), error);
  ASSERT_NE(utils, nullptr) << error;
  const std::string source = ReadFile(Example("Editor/Utils.cpp"));
  // A newly opened buffer has its caret at the start, so the text lands before the first line, as
  // the comparison below expects.
  utils->insert("// saved\n");
  ASSERT_TRUE(Run("FileSaveAllCommand"));
  EXPECT_EQ(ReadFile(Example("Editor/Utils.cpp")), "// saved\n" + source);
  // Three edits are laid over the first saved state: the library path, the object list and the
  // file list. Save All must write them together and nothing else.
  std::string expected = Replaced(withPath, "lib;..\\Widgets\"", "lib;..\\Widgets;\\opt\\x &amp; y\"");
  expected = Replaced(expected, "Legacy.obj\"", "Legacy.obj Extra.obj\"");
  // The replacement repeats the closing tag after the new entry, so the net change is one inserted
  // line with its CRLF.
  expected = Replaced(expected, "  </FILELIST>",
                      "      <FILE FILENAME=\"Extra.cpp\" FORMNAME=\"\" UNITNAME=\"Extra\" "
                      "CONTAINERID=\"CCompiler\" DESIGNCLASS=\"\" LOCALCOMMAND=\"\"/>\r\n  </FILELIST>");
  EXPECT_EQ(ReadFile(bpr), expected);

  // A unit already in the project: told, nothing changes.
  EXPECT_FALSE(group->GetActiveProject()->AddFile(unit, true));
  // The refused AddFile shows exactly one box, the only one of the whole test, and leaves the
  // project unmodified.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtInformation);
  EXPECT_NE(Boxes[0].Text.toStdString().find("is in the project"), std::string::npos);
  EXPECT_FALSE(Host.Projects().AnyModified());
}

TEST_F(IdeHostProjectsTest, RefusalsAreShownAndWriteNothing) {
  const TIntfPtr<IOTAProjectGroup> group = OpenSamples();
  ASSERT_TRUE(group);
  // The make-file form: its options and files are read-only.
  const std::string viewer = Example("Viewer/Viewer.bpr");
  const TIntfPtr<IOTAProject> project = group->GetProject(1);
  project->GetProjectOptions()->SetOptionValue("IncludePath", "x");
  EXPECT_FALSE(project->AddFile(Example("Viewer/Viewer.cpp"), true));
  // One box for the refused option and one for the refused file; both carry the same message with
  // the project's path.
  ASSERT_EQ(Boxes.size(), 2u);
  for (const TMessageBox& box : Boxes) {
    EXPECT_EQ(box.Type, TMsgDlgType::mtError);
    EXPECT_EQ(box.Text.toStdString(), MakeFormReadOnlyMessage(viewer));
  }
  Host.Projects().SetActive(1);
  SetDialogRunner([&](QDialog& dialog) {
    auto* form = qobject_cast<TProjectOptionsForm*>(&dialog);
    // The form still opens for such a project, but with its field locked and a note shown.
    // Accepting it must not mark anything as modified.
    EXPECT_TRUE(form && form->IncludePath->isReadOnly() && form->ReadOnlyNote);
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Run("ProjectOptionsCommand"));
  EXPECT_FALSE(Host.Projects().AnyModified());

  // A read-only project: refused at its save with a message, its changes kept.
  Boxes.clear();
  const std::string editor = Example("Editor/Editor.bpr");
  const std::string original = ReadFile(editor);
  ASSERT_EQ(chmod(editor.c_str(), 0444), 0);
  // Setting a value is enough to mark the project as modified; SetModifiedState isn't needed for
  // the save to be tried.
  group->GetProject(0)->GetProjectOptions()->SetOptionValue("LibPath", "lib");
  Host.Projects().SetActive(0);
  // True although the save is refused: the result says that the command ran, not that the file was
  // written.
  ASSERT_TRUE(Run("ProjectSaveCommand"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_NE(Boxes[0].Text.toStdString().find("is read-only; it was not saved"), std::string::npos);
  EXPECT_EQ(ReadFile(editor), original);
  // The project stays modified with its new value in memory, so the user can save again once the
  // file is writable.
  EXPECT_TRUE(Host.Projects().Project(0)->Modified());
  EXPECT_EQ(group->GetProject(0)->GetProjectOptions()->GetOptionValue("LibPath"), "lib");
}

TEST_F(IdeHostProjectsTest, AReloadAsksWhenTheHostHoldsChanges) {
  const TIntfPtr<IOTAProjectGroup> group = OpenSamples();
  ASSERT_TRUE(group);
  const std::string bpk = Example("Widgets/Widgets.bpk");
  const TIntfPtr<IOTAProjectOptions> options = group->GetProject(2)->GetProjectOptions();
  const TIntfPtr<IOTAActionServices> actions = IdeService<IOTAActionServices>();
  options->SetOptionValue("IncludePath", "mine");
  // Now both sides differ: the host holds "mine", while the value on disk starts with "disk;".
  Temp.Write("examples/Widgets/Widgets.bpk", Replaced(ReadFile(bpk), "<INCLUDEPATH value=\"", "<INCLUDEPATH value=\"disk;"));
  Answers = {mrNo};
  // No makes the reload return false and keeps the host's value.
  EXPECT_FALSE(actions->ReloadFile(bpk));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(Boxes[0].Buttons, mbYes | mbNo);
  EXPECT_EQ(options->GetOptionValue("IncludePath"), "mine");
  Answers = {mrYes};
  EXPECT_TRUE(actions->ReloadFile(bpk));
  // A position of 0 from rfind with start 0 means that the value begins with "disk;". The options
  // object obtained before the reload shows the new value, so it need not be fetched again.
  EXPECT_EQ(options->GetOptionValue("IncludePath").rfind("disk;", 0), 0u) << "read from disk";
  // Counts the box of the first reload as well, because Boxes isn't cleared in between.
  EXPECT_EQ(Boxes.size(), 2u);
  EXPECT_FALSE(actions->ReloadFile(Example("readme.txt"))) << "not open";
}

TEST_F(IdeHostProjectsTest, ExitAsksAndCancelKeepsTheHost) {
  // Shown first, so that isVisible can tell a cancelled exit from a completed one.
  Host.MainWindow()->show();
  const TIntfPtr<IOTAProjectGroup> group = OpenSamples();
  ASSERT_TRUE(group);
  const std::string bpr = Example("Editor/Editor.bpr");
  const std::string original = ReadFile(bpr);
  group->GetActiveProject()->GetProjectOptions()->SetOptionValue("IncludePath", "changed");
  // Closing all and exiting must ask the same question, and Cancel must stop either before
  // anything is closed.
  for (const char* command : {"FileCloseAllCommand", "FileExitCommand"}) {
    SCOPED_TRACE(command);
    Boxes.clear();
    // Assigned anew for each command, because an answer is used up by the box it serves.
    Answers = {mrCancel};
    Run(command);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.toStdString(), "Save changes to project \"" + bpr + "\"?");
    EXPECT_EQ(Boxes[0].Buttons, mbYes | mbNo | mbCancel);
    EXPECT_TRUE(Host.MainWindow()->isVisible());
    EXPECT_EQ(group->GetProjectCount(), 3) << "the group stays open";
  }
  Answers = {mrNo};
  ASSERT_TRUE(Run("FileExitCommand"));
  EXPECT_FALSE(Host.MainWindow()->isVisible());
  EXPECT_EQ(group->GetProjectCount(), 0);
  // No closes the group without writing, so the file still has the bytes it had before the change.
  EXPECT_EQ(ReadFile(bpr), original) << "No discards";
}

TEST_F(IdeHostProjectsTest, AModifiedEditorAsksBeforeItCloses) {
  const std::string file = Example("Editor/Utils.cpp");
  const std::string original = ReadFile(file);
  struct TCase {
    int Answer;
    bool Closed;
    bool Written;
  };
  // Cancel keeps the buffer and writes nothing, No closes without writing, and Yes writes and then
  // closes.
  for (const TCase& c : {TCase{mrCancel, false, false}, TCase{mrNo, true, false}, TCase{mrYes, true, true}}) {
    SCOPED_TRACE(c.Answer);
    Temp.Write("examples/Editor/Utils.cpp", original);
    std::string error;
    TEditBuffer* buffer = Host.OpenFile(file, error);
    ASSERT_NE(buffer, nullptr) << error;
    // After the Cancel round the buffer is still open with its change. A second "x" there would
    // make "xx", so text is inserted only into an unmodified buffer.
    if (!buffer->isModified()) buffer->insert("x");
    Boxes.clear();
    Answers = {c.Answer};
    ASSERT_TRUE(Run("FileCloseCommand"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.toStdString(), "Save changes to \"" + file + "\"?");
    EXPECT_EQ(Host.Buffers().empty(), c.Closed);
    // Only Yes leaves the inserted "x" at the start of the file on disk.
    EXPECT_EQ(ReadFile(file), c.Written ? "x" + original : original);
  }
}

}  // namespace
