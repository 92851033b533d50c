// Editing and saving a project file in the viewer: edit mode, the IDE's editor for sources,
// saves that never lose the file, and the end of edit mode with its prompt.
#include <sys/stat.h>

#include <QTest>
#include <deque>

#include "AtomicFile.h"
#include "FileContents.h"
#include "FindTestUtil.h"
#include "IdeProjectCommands.h"

namespace {

// Records what the window asks of the IDE. An empty Caret means that the file was to be opened
// without a position, and Reloaded gets one entry for each reload asked for.
struct TFakeIde : IIdeProjectCommands {
  struct TShown {
    std::string Path;
    std::optional<TEditorPosition> Caret;
  };
  void ShowInIdeEditor(const std::string& path, std::optional<TEditorPosition> caret) override {
    Shown.push_back({path, caret});
  }
  void ReloadProjectInIde(const std::string& path) override { Reloaded.push_back(path); }
  std::vector<TShown> Shown;
  std::vector<std::string> Reloaded;
};

// Holds two SPARELIBS tags, so a test can tell whether the first one was selected. The CRLF line
// ends also show whether the text goes through the viewer unchanged.
constexpr const char* ProjectText =
    "<?xml version='1.0'?>\r\n<PROJECT>\r\n  <SPARELIBS value=\"vcl50\"/>\r\n  <SPARELIBS/>\r\n</PROJECT>\r\n";

class EditProjectTest : public FindTest {
protected:
  // The runner is set after the base SetUp(), so that this one is in force during the test.
  void SetUp() override {
    FindTest::SetUp();
    // Confirmations take the next answer (Yes when none is left); every box is recorded.
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      // Only confirmations use up an answer. An error box in between therefore does not shift the
      // answers queued for later questions.
      if (box.Type != TMsgDlgType::mtConfirmation) return int(mrOk);
      if (Answers.empty()) return int(mrYes);
      const int answer = Answers.front();
      Answers.pop_front();
      return answer;
    });
  }
  // The fault is set outside the fixture, and a failed assertion can leave a test before it is
  // reset. Clearing it here keeps it from reaching the next test.
  void TearDown() override {
    SetFileWriteFaultForTesting(nullptr);
    FindTest::TearDown();
  }

  void OpenWithIde() {
    Open();
    Form->SetIdeProjectCommands(&Ide);
  }
  // Selects rel and enters edit mode on it.
  void Edit(const std::string& rel) {
    Select(rel);
    // A failed assertion leaves only this helper and not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(Execute(TCommandId::EditProjectAction));
    ASSERT_EQ(Form->EditedNode, TBCBTarnwickForm::NodeOf(Item(rel))) << rel;
  }
  // Inserts at the caret. With the default position the text lands in front: "new " typed into
  // "old\n" gives "new old\n".
  void Type(const QString& text, int line = 0, int column = 0) {
    Viewer().SetCaret(line, column);
    Viewer().Viewer->insert(text);
  }
  bool Editing() const { return Form->EditedNode != nullptr; }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const TMessageBox& box : Boxes) texts.push_back(box.Text.toStdString());
    return texts;
  }
  // Names the folder holds beside the files a test wrote: a temporary file left behind.
  std::vector<std::string> Leftovers(const std::string& rel = "") const {
    std::vector<std::string> names;
    // Looks for the project's name with something appended after another dot. "Project1.bpr"
    // itself does not match, since no dot follows its extension.
    for (const std::string& name : FolderEntries(Path(rel)))
      if (name.find(".bpr.") != std::string::npos) names.push_back(name);
    return names;
  }

  // What may replace the viewer's text or the tree's items while a project is edited.
  struct TReplacement {
    const char* Name;
    std::function<void()> Replace;
    bool Replaces = true;  // false: it only leaves edit mode
  };
  // Each entry reaches the end of edit mode by another way, so the same expectations can be run
  // over all of them. The actions need the files of WriteReplacementTree().
  std::vector<TReplacement> Replacements() {
    return {
        {"another node selected", [this] { Select("sub/Unit1.cpp"); }},
        {"a filter rebuild", [this] { Execute(TCommandId::IncludeHeaderAction); }},
        {"a refresh", [this] { Execute(TCommandId::RefresAction); }},
        {"a start folder change", [this] { Form->ChangeStartFolder(Path("sub")); }},
        {"a file shown without a selection change", [this] { Viewer().ShowFile(Path("notes.txt"), fkOtherFile); }},
        {"Edit source again", [this] { Execute(TCommandId::EditProjectAction); }, false},
        {"closing the window", [this] { Form->close(); }},
    };
  }
  void WriteReplacementTree() {
    Tree.Write("Project1.bpr", "old\n");
    Tree.Write("sub/Unit1.cpp", "x");
    Tree.Write("sub/Unit1.h", "x");
    Tree.Write("notes.txt", "notes");
  }

  TFakeIde Ide;
  std::deque<int> Answers;
};

// Keeps the permission bits and drops the file type. stat() follows links, so a link gives the
// mode of its target. A file that cannot be read gives 0, which matches none of the expected
// modes.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(EditProjectTest, EditSourceMakesTheProjectViewWritableAndSelectsTheFirstSpareLibs) {
  using namespace TestColours;
  Tree.Write("Project1.bpr", ProjectText);
  Tree.Write("empty/x.h");
  OpenWithIde();
  Select("empty");
  EXPECT_FALSE(Enabled(TCommandId::EditProjectAction)) << "the viewer shows no file";
  Edit("Project1.bpr");
  EXPECT_TRUE(Checked(TCommandId::EditProjectAction));
  EXPECT_FALSE(Viewer().Viewer->isReadOnly());
  EXPECT_EQ(Viewer().ViewerBackground(), Base);
  EXPECT_EQ(Selection(), (TViewerSelection{2, 2, 12}));
  // Where the platform activates no window there is no focus widget at all, and that is accepted
  // too.
  EXPECT_TRUE(Viewer().Viewer->hasFocus() || !QApplication::focusWidget());
  EXPECT_FALSE(Enabled(TCommandId::SaveChangesAction)) << "nothing changed yet";
  Type("x");
  EXPECT_TRUE(Enabled(TCommandId::SaveChangesAction));

  // The same command that started edit mode also ends it. Because of the typed "x" it has to ask
  // first, and the No drops the edit.
  Answers = {mrNo};
  ASSERT_TRUE(Execute(TCommandId::EditProjectAction));
  EXPECT_FALSE(Editing());
  EXPECT_FALSE(Checked(TCommandId::EditProjectAction));
  EXPECT_TRUE(Viewer().Viewer->isReadOnly());
  EXPECT_EQ(Viewer().ViewerBackground(), Button);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Save changes of the \"Project1.bpr\"?"});
  EXPECT_EQ(ReadFile(Path("Project1.bpr")), ProjectText);
  EXPECT_FALSE(Enabled(TCommandId::SaveChangesAction)) << "only while editing";

  // Editing again starts from the file, not from the edits declined.
  Edit("Project1.bpr");
  EXPECT_EQ(Viewer().TextBytes(), ProjectText);
  // Nothing was saved, so the IDE had no reason to load the project again.
  EXPECT_TRUE(Ide.Reloaded.empty());
}

TEST_F(EditProjectTest, EditSourceOnASourceOpensItInTheIdesEditorAtTheCaret) {
  Tree.Write("Unit1.cpp", "int a;\nint b;\n");
  Tree.Write("Unit1.h", "x");
  // Opened without an IDE at first, to show that the command is then harmless for a source.
  Open();
  Select("Unit1.cpp");
  ASSERT_TRUE(Execute(TCommandId::EditProjectAction)) << "without an IDE: nothing happens";
  Form->SetIdeProjectCommands(&Ide);
  // The viewer counts lines and columns from 0 and the IDE from 1, so 1 and 4 must arrive as 2 and
  // 5.
  Viewer().SetCaret(1, 4);
  ASSERT_TRUE(Execute(TCommandId::EditProjectAction));
  EXPECT_FALSE(Editing());
  EXPECT_FALSE(Checked(TCommandId::EditProjectAction));
  EXPECT_TRUE(Viewer().Viewer->isReadOnly());
  ASSERT_EQ(Ide.Shown.size(), 1u);
  EXPECT_EQ(Ide.Shown[0].Path, Path("Unit1.cpp"));
  ASSERT_TRUE(Ide.Shown[0].Caret);
  EXPECT_EQ(Ide.Shown[0].Caret->Line, 2);
  EXPECT_EQ(Ide.Shown[0].Caret->Column, 5);

  // A source the viewer does not show opens unpositioned.
  Select("Unit1.h");
  // Shows Unit1.cpp while Unit1.h stays selected. The caret now belongs to the other file, so
  // passing it on would place Unit1.h at a meaningless position.
  Viewer().ShowFile(Path("Unit1.cpp"), fkCppSource);
  ASSERT_TRUE(Execute(TCommandId::EditProjectAction));
  ASSERT_EQ(Ide.Shown.size(), 2u);
  EXPECT_EQ(Ide.Shown[1].Path, Path("Unit1.h"));
  EXPECT_FALSE(Ide.Shown[1].Caret);
}

// Each case types Enter and some text, so the new line end must be the file's own kind. In the
// second case the lone byte E9 is not valid UTF-8; the file is taken as Windows-1252 and the typed
// character is saved as that one byte too. In the third case the last line gets no line end that
// was not typed.
TEST_F(EditProjectTest, SavingKeepsTheEncodingAndTheLineEnds) {
  struct TCase {
    const char* Name;
    std::string Text;
    int Line;           // where Enter and the typed text go: the end of this line
    QString Typed;
    std::string Saved;  // after typing
  } cases[] = {
      {"UTF-8 and LF", "\xc3\xa4\nline\n", 0, "z", "\xc3\xa4\nz\nline\n"},
      {"Windows-1252 and CRLF", "caf\xe9\r\nx\r\n", 0, "z\u00e9", "caf\xe9\r\nz\xe9\r\nx\r\n"},
      {"no final line end", "a\r\nb", 1, "z", "a\r\nb\r\nz"},
      {"CR alone", "a\rb\r", 0, "z", "a\rz\rb\r"},
  };
  Tree.Write("Project1.bpr", "x");
  OpenWithIde();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Tree.Write("Project1.bpr", c.Text);
    Select("Project1.bpr");
    Form->RebuildTree();  // shows the file as it is now
    Edit("Project1.bpr");
    // Calls the handler directly because the command is disabled while nothing has changed. Such a
    // save must still write the same bytes.
    ASSERT_TRUE(Form->SaveChangesActionExecute()) << "unchanged text";
    EXPECT_EQ(ReadFile(Path("Project1.bpr")), c.Text) << "the same bytes";
    // No line is this long, so the caret ends up at the end of the line.
    Viewer().SetCaret(c.Line, 1000);
    QTest::keyClick(Viewer().Viewer, Qt::Key_Return);
    Viewer().Viewer->insert(c.Typed);
    // Qt matches shortcuts only in the active window, so the key press below would otherwise not
    // reach the command.
    QApplication::setActiveWindow(Form.get());
    Form->ActionList1->Update();  // as at idle time after typing
    QTest::keyClick(Viewer().Viewer, Qt::Key_S, Qt::ControlModifier);  // "Save Changes"
    EXPECT_EQ(ReadFile(Path("Project1.bpr")), c.Saved);
    EXPECT_FALSE(Viewer().IsModified());
    EXPECT_TRUE(Editing());
    // The text is saved by now, so edit mode ends without a question. The check for no boxes at
    // the end relies on this.
    ASSERT_TRUE(Execute(TCommandId::EditProjectAction));
  }
  EXPECT_TRUE(Boxes.empty());
  // Every case saves twice, once unchanged and once after typing, and each save asks for one
  // reload: 8 for the 4 cases.
  EXPECT_EQ(Ide.Reloaded.size(), 2 * std::size(cases));
  EXPECT_EQ(Ide.Reloaded.back(), Path("Project1.bpr"));
  EXPECT_TRUE(Leftovers().empty());
}

// A save that puts a new file in place of the old one would by itself lose the permissions and
// turn a link into a plain file. Three unusual modes and a link check that both are carried over.
TEST_F(EditProjectTest, ASaveKeepsTheModeAndTheLink) {
  Tree.Write("real/Project1.bpr", "old\n");
  Tree.Write("p/Group.bpg", "old\n");
  Tree.Write("p/Package.bpk", "old\n");
  ASSERT_EQ(symlink(Path("real/Project1.bpr").c_str(), Path("p/Link.bpr").c_str()), 0);
  ASSERT_EQ(chmod(Path("p/Group.bpg").c_str(), 0444), 0);
  ASSERT_EQ(chmod(Path("p/Package.bpk").c_str(), 0640), 0);
  // Sets the mode on the link's target, which is what ModeOf() reports for p/Link.bpr later.
  ASSERT_EQ(chmod(Path("real/Project1.bpr").c_str(), 0604), 0);
  OpenWithIde();
  const std::pair<const char*, mode_t> cases[] = {{"p/Group.bpg", 0444}, {"p/Package.bpk", 0640}, {"p/Link.bpr", 0604}};
  for (const auto& [rel, mode] : cases) {
    SCOPED_TRACE(rel);
    Edit(rel);
    Type("new ");
    ASSERT_TRUE(Execute(TCommandId::SaveChangesAction));
    EXPECT_EQ(ReadFile(Path(rel)), "new old\n");
    EXPECT_EQ(ModeOf(Path(rel)), mode);
  }
  EXPECT_TRUE(TBCBTarnwickForm::NodeOf(Item("p/Group.bpg"))->ReadOnly) << "still read-only";
  EXPECT_TRUE(std::filesystem::is_symlink(Path("p/Link.bpr")));
  // The new text arrived in the file the link points to, so the target was replaced and not the
  // link.
  EXPECT_EQ(ReadFile(Path("real/Project1.bpr")), "new old\n");
  EXPECT_TRUE(Boxes.empty());
}

// Breaks the save at different points, in the write, in the rename and in the conversion of the
// text. Each time the file must keep its old bytes, and the editor must keep the typed text and
// its modified state, so that the user can try again.
TEST_F(EditProjectTest, AFailedSaveKeepsTheFileAndTheEdits) {
  Tree.Write("a/Project1.bpr", "old\n");
  Tree.Write("b/Legacy.bpr", "caf\xe9\n");
  OpenWithIde();
  struct TCase {
    const char* Name;
    const char* Rel;
    QString Typed;
    // Run only after typing. The fault function returns an errno value to make a step fail and 0
    // to let it pass.
    std::function<void()> Break;
    std::string Reason;  // the end of the message
  } cases[] = {
      {"a failed write", "a/Project1.bpr", "x",
       [] { SetFileWriteFaultForTesting([](TFileWriteStep step, const std::string&) { return step == TFileWriteStep::fwWrite ? ENOSPC : 0; }); },
       std::strerror(ENOSPC)},
      {"a failed rename", "a/Project1.bpr", "x",
       [] { SetFileWriteFaultForTesting([](TFileWriteStep step, const std::string&) { return step == TFileWriteStep::fwRename ? EIO : 0; }); },
       std::strerror(EIO)},
      {"a character the code page lacks", "b/Legacy.bpr", "\u03a9", [] {},
       "cannot hold the character \"\u03a9\" (U+03A9) in line 1"},  // as detected: the code page
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.clear();
    const std::string before = ReadFile(Path(c.Rel));
    Edit(c.Rel);
    Type(c.Typed);
    const std::string edited = Viewer().TextBytes();
    c.Break();
    ASSERT_TRUE(Execute(TCommandId::SaveChangesAction));
    // Reset at once, so that the checks and the next case work with normal writes.
    SetFileWriteFaultForTesting(nullptr);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
    const std::string text = Boxes[0].Text.toStdString();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("Cannot save \"" + Path(c.Rel) + "\": ", 0), 0u) << text;
    // Compares the end of the message with the reason. The std::min keeps substr() from throwing
    // when the message is shorter than the reason.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.Reason.size())), c.Reason) << text;
    if (!Viewer().ShownCodePage.isEmpty()) {
      EXPECT_NE(text.find("the code page " + Viewer().ShownCodePage.toStdString() + " "), std::string::npos);
    }
    EXPECT_EQ(ReadFile(Path(c.Rel)), before);
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(Viewer().IsModified());
    EXPECT_EQ(Viewer().TextBytes(), edited);
    EXPECT_TRUE(Leftovers("a").empty());
    // Declines the edits, so the next case starts from the unchanged file and outside edit mode.
    Answers = {mrNo};
    Execute(TCommandId::EditProjectAction);
  }
  EXPECT_TRUE(Ide.Reloaded.empty());

  // A vanished folder: the question first, since the file is gone, then the failure.
  Boxes.clear();
  Edit("a/Project1.bpr");
  Type("x");
  // Removes the target and the folder that a new file would have to go into, so even the default
  // Yes cannot lead to a save.
  std::filesystem::remove_all(Path("a"));
  ASSERT_TRUE(Execute(TCommandId::SaveChangesAction));
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(Boxes[1].Text.toStdString().rfind("Cannot save \"" + Path("a/Project1.bpr") + "\": ", 0), 0u);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Viewer().TextBytes(), "xold\n");
}

// A save compares the file on disk with its state at the last load or save. No keeps the other
// program's text and the own edits, so the question comes again at the next try.
TEST_F(EditProjectTest, AFileChangedOnDiskIsOverwrittenOnlyAfterAYes) {
  Tree.Write("Project1.bpr", "old\n");
  OpenWithIde();
  Edit("Project1.bpr");
  Type("mine ");
  Tree.Write("Project1.bpr", "theirs\n");
  Answers = {mrNo};
  ASSERT_TRUE(Execute(TCommandId::SaveChangesAction));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The file \"" + Path("Project1.bpr") +
                                                 "\" has changed on disk since it was loaded. Overwrite it?"});
  EXPECT_EQ(ReadFile(Path("Project1.bpr")), "theirs\n");
  EXPECT_TRUE(Viewer().IsModified());
  Answers = {mrYes};
  ASSERT_TRUE(Execute(TCommandId::SaveChangesAction));
  EXPECT_EQ(ReadFile(Path("Project1.bpr")), "mine old\n");
  EXPECT_EQ(Boxes.size(), 2u);
  // The own save changed the file as well, but it renews the state compared against. A third save
  // without a question proves this.
  Type("again ");
  ASSERT_TRUE(Execute(TCommandId::SaveChangesAction));
  EXPECT_EQ(ReadFile(Path("Project1.bpr")), "again mine old\n") << "no question: the file is as saved";
  EXPECT_EQ(Boxes.size(), 2u);
}

// Runs every way out with both answers. Files and window are set up anew in each round, since a
// Replace() may have changed the start folder, the filter or the file, or closed the window.
TEST_F(EditProjectTest, EditModeEndsWithThePromptBeforeTextOrItemsAreReplaced) {
  for (const int answer : {int(mrYes), int(mrNo)}) {
    for (const TReplacement& c : Replacements()) {
      SCOPED_TRACE(std::string(c.Name) + (answer == mrYes ? ", Yes" : ", No"));
      WriteReplacementTree();
      OpenWithIde();
      Edit("Project1.bpr");
      Type("new ");
      // Drops earlier boxes, so the count of one covers only the question asked by Replace().
      Boxes.clear();
      Answers = {answer};
      c.Replace();
      ASSERT_EQ(Boxes.size(), 1u);
      EXPECT_EQ(Boxes[0].Text.toStdString(), "Save changes of the \"Project1.bpr\"?");
      EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtConfirmation);
      EXPECT_EQ(Boxes[0].Buttons, mbYes | mbNo);
      EXPECT_EQ(ReadFile(Path("Project1.bpr")), answer == mrYes ? "new old\n" : "old\n");
      EXPECT_FALSE(Editing());
      EXPECT_FALSE(Checked(TCommandId::EditProjectAction));
    }
  }
}

// A failed save must call off the action that asked for it. As every refused action leaves the
// state as it was, one window serves the whole loop, and each round starts from the same edited
// text.
TEST_F(EditProjectTest, WhenThePromptsSaveFailsTextEditModeAndSelectionStay) {
  WriteReplacementTree();
  OpenWithIde();
  Edit("Project1.bpr");
  Type("new ");
  // Lets the sync step fail, which must happen before the old file is touched: its text is still
  // "old\n" at the end.
  SetFileWriteFaultForTesting([](TFileWriteStep step, const std::string&) { return step == TFileWriteStep::fwSync ? EIO : 0; });
  for (const TReplacement& c : Replacements()) {
    // "Edit source again" replaces neither text nor items, so there is nothing to call off and the
    // entry is left out.
    if (!c.Replaces) continue;
    SCOPED_TRACE(c.Name);
    Boxes.clear();
    c.Replace();
    // No answers are queued, so the question gets the default Yes. This starts the save that then
    // fails with the second box.
    EXPECT_EQ(Boxes.size(), 2u) << "the question, then the failure";
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(Checked(TCommandId::EditProjectAction));
    EXPECT_EQ(SelectedPath(), Path("Project1.bpr"));
    EXPECT_EQ(Viewer().ShownFileName, Path("Project1.bpr"));
    EXPECT_EQ(Viewer().TextBytes(), "new old\n");
    EXPECT_EQ(Form->StartFolder, Tree.Path());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Checked(TCommandId::IncludeHeaderAction)) << "the filter as the view shows it";
    // The header's item is still there, so the call to hide headers was undone in the tree as well
    // as in the command's check mark.
    EXPECT_NE(Item("sub/Unit1.h"), nullptr);
  }
  EXPECT_EQ(ReadFile(Path("Project1.bpr")), "old\n");
}

TEST_F(EditProjectTest, AFileTheViewerCannotHoldByteForByteIsNotEdited) {
  // The length is given because a string built from the literal alone would end at the NUL,
  // leaving a file that can be edited normally.
  Tree.Write("Project1.bpr", std::string("a\0b\n", 4));
  OpenWithIde();
  Select("Project1.bpr");
  ASSERT_TRUE(Execute(TCommandId::EditProjectAction));
  EXPECT_FALSE(Editing());
  EXPECT_FALSE(Checked(TCommandId::EditProjectAction));
  EXPECT_TRUE(Viewer().Viewer->isReadOnly());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot edit \"" + Path("Project1.bpr") +
                                                 "\": it holds a NUL byte, which the viewer cannot keep as it is"});
}
