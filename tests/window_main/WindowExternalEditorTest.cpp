// Without a host, "Open File" and "Show IDE Editor" open files in the external editor.
#include "ExternalEditor.h"
#include "RecordingEditor.h"
#include "WindowTestUtil.h"

namespace {
class WindowExternalEditorTest : public WindowTest {};
}  // namespace

TEST_F(WindowExternalEditorTest, OpenFileAndShowIdeEditorGoToTheExternalEditor) {
  const std::string source = Tree.Write("Src/Unit 1.cpp", "int a;\nint bb;\nint ccc;\n");
  Tree.Write("Src/Unit 1.h", "extern int a;\n");
  Tree.Write("readme.txt", "hello\n");
  Open();
  Form->TreeView1->expandAll();

  // No editor set: both stay disabled, as without a host.
  Select("Src/Unit 1.cpp");
  EXPECT_FALSE(Enabled(TCommandId::OpenFileAction));
  EXPECT_FALSE(Enabled(TCommandId::HideAction));

  TTempFolder tools;
  TRecordingEditor editor(tools);
  ASSERT_TRUE(WriteExternalEditor({editor.Program(), "+{line}:{column} {file}"}));
  Form->Viewer->SetCaret(2, 3);  // 0-based: the viewer's line 3, column 4
  ASSERT_TRUE(Execute(TCommandId::OpenFileAction));
  EXPECT_EQ(editor.Arguments(), (std::vector<std::string>{"+3:4", source})) << "the viewed file at its caret";
  ASSERT_TRUE(Execute(TCommandId::HideAction));
  EXPECT_EQ(editor.Arguments(), (std::vector<std::string>{"+3:4", source}));
  ASSERT_TRUE(Execute(TCommandId::EditProjectAction)) << "Edit source on a source";
  EXPECT_EQ(editor.Arguments(), (std::vector<std::string>{"+3:4", source}));

  // Another file than the viewed one opens at its start; folders are not opened.
  Select("Src");
  EXPECT_FALSE(Enabled(TCommandId::OpenFileAction));
  EXPECT_FALSE(Enabled(TCommandId::HideAction)) << "a folder without readme: nothing viewed";

  // An editor that does not start is reported.
  ASSERT_TRUE(WriteExternalEditor({tools / "gone", "{file}"}));
  Select("Src/Unit 1.h");
  ASSERT_TRUE(Execute(TCommandId::OpenFileAction));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Boxes[0].Text.startsWith("Cannot start the external editor"));
}
