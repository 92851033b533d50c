#include <QLabel>
#include <QPushButton>

#include "DraftControl.h"
#include "DraftTestUtil.h"
#include "VclButtons.h"
#include "VclLabels.h"

TEST_F(TDraftTest, ExampleEditorFormLoads) {
  TDraftVForm* form = LoadPath(TARNWICK_EXAMPLES "/Editor/MainForm.dfm");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(form->FormName, "EditorMainForm");
  EXPECT_EQ(form->FormClassName, "TEditorMainForm");
  EXPECT_EQ(form->windowTitle(), "Sample Editor - Draft View");
  auto* open = Find<TVclButton>(form, "OpenButton");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->Button()->text(), "&Open...");
  EXPECT_EQ(EventsOf(form, form), std::vector<std::string>{"OnCreate=FormCreate"});
}
