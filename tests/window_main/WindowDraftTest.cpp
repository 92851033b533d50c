/*
 * Checks the draft, a preview window built from the form description beside a source file. Each
 * test starts from a tree with one source that has such a form and one that has none. The
 * selection decides whether the command is enabled, and the draft lives only as long as that
 * selection, the tree items and the main window do. In the other direction, the draft hands a
 * handler's name back to the window, which selects its definition in the viewer.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <Qsci/qsciscintilla.h>

#include "DFMView.h"
#include "WindowTestUtil.h"

namespace {

const char* const UnitSource =
    "#include \"Unit1.h\"\n"
    "__fastcall TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}\n"
    "void __fastcall TForm1::Button1ClickLater(TObject *Sender) {}\n"
    "void __fastcall TForm1::Button1Click(TObject *Sender)\n"
    "{\n"
    "}\n";

const char* const UnitForm =
    "object Form1: TForm1\n"
    "  Caption = 'Draft'\n"
    "  ClientWidth = 200\n"
    "  ClientHeight = 100\n"
    "  object Button1: TButton\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Go'\n"
    "    OnClick = Button1Click\n"
    "  end\n"
    "end\n";

class WindowDraftTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    Tree.Write("Unit1.cpp", UnitSource);
    Tree.Write("Unit1.dfm", UnitForm);
    Tree.Write("Plain.cpp", "int x;\n");
    Open();
  }
  // Null when no draft view is open, so tests can use it without checking DfmView first.
  TDraftVForm* Draft() const { return Form->DfmView() ? Form->DfmView()->FForm.data() : nullptr; }
};

}  // namespace

TEST_F(WindowDraftTest, ViewModulesFormOpensTheDraftOnceForASourceWithAForm) {
  Select("Plain.cpp");
  EXPECT_FALSE(Enabled(TCommandId::ViewFormAction)) << "no form beside it";
  Select("Unit1.cpp");
  ASSERT_TRUE(Enabled(TCommandId::ViewFormAction));
  ASSERT_TRUE(Execute(TCommandId::ViewFormAction));
  TDraftVForm* draft = Draft();
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(draft->isVisible());
  EXPECT_EQ(draft->FormClassName, "TForm1");
  EXPECT_TRUE(Boxes.empty());
  // Asked again, the open draft comes to the front; no second one is made.
  ASSERT_TRUE(Execute(TCommandId::ViewFormAction));
  EXPECT_EQ(Draft(), draft);
  EXPECT_EQ(Form->StatusPanels[1]->text(), "");
}

TEST_F(WindowDraftTest, DraftClosesWithTheSelectionARebuildAndTheWindow) {
  Select("Unit1.cpp");
  ASSERT_TRUE(Execute(TCommandId::ViewFormAction));
  ASSERT_NE(Draft(), nullptr);
  Select("Plain.cpp");
  EXPECT_EQ(Form->DfmView(), nullptr) << "a selection change closes the draft";

  Select("Unit1.cpp");
  ASSERT_TRUE(Execute(TCommandId::ViewFormAction));
  ASSERT_TRUE(Execute(TCommandId::IncludeHeaderAction));  // a rebuild deletes the items
  EXPECT_EQ(Form->DfmView(), nullptr);

  Select("Unit1.cpp");
  ASSERT_TRUE(Execute(TCommandId::ViewFormAction));
  // A QPointer turns null when its object is deleted, so the check below holds whether closing
  // destroys the draft or only hides it; a plain pointer could dangle.
  QPointer<TDraftVForm> draft = Draft();
  Form->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(draft.isNull() || !draft->isVisible());
}

TEST_F(WindowDraftTest, DoubleClickOpensTheDraftAndItsHandlerRequestFindsTheDefinition) {
  Select("Unit1.cpp");
  emit Form->TreeView1->itemDoubleClicked(Item("Unit1.cpp"), 0);
  QCoreApplication::processEvents();
  TDraftVForm* draft = Draft();
  ASSERT_NE(draft, nullptr) << "Open Project is disabled, so the double click views the form";
  draft->GotoHandler("Button1Click");
  EXPECT_EQ(Form->Viewer->SelText(), "TForm1::Button1Click") << "whole words: not ...ClickLater";
  int line = 0, column = 0;
  Form->Viewer->Viewer->getCursorPosition(&line, &column);
  EXPECT_EQ(line, 3);
  EXPECT_TRUE(Boxes.empty());
}
