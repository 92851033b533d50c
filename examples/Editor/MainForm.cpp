//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop

#include "MainForm.h"
#include "AboutBox.h"
#include "Utils.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)
#pragma resource "*.dfm"
TEditorMainForm *EditorMainForm;
//---------------------------------------------------------------------------
__fastcall TEditorMainForm::TEditorMainForm(TComponent* Owner)
  : TForm(Owner), FModified(false)
{
}
//---------------------------------------------------------------------------
void __fastcall TEditorMainForm::FormCreate(TObject *Sender)
{
  // OnCreate handlers run after the components have been loaded from the .dfm, so StatusBar1 is
  // valid here. A status bar displays SimpleText only while its SimplePanel property is true.
  StatusBar1->SimpleText = "Ready";
}
//---------------------------------------------------------------------------
void __fastcall TEditorMainForm::OpenButtonClick(TObject *Sender)
{
  AnsiString name = AskFileName("Open");
  // An empty name means the dialog was cancelled, so the memo keeps its current text.
  if (!name.IsEmpty())
    Memo1->Lines->LoadFromFile(name);
}
//---------------------------------------------------------------------------
void __fastcall TEditorMainForm::SaveButtonClick(TObject *Sender)
{
  AnsiString name = AskFileName("Save");
  if (!name.IsEmpty())
  {
    Memo1->Lines->SaveToFile(name);
    // SaveToFile raises an exception when the file cannot be written, which skips this line and
    // leaves the text marked as modified.
    FModified = false;
  }
}
//---------------------------------------------------------------------------
void __fastcall TEditorMainForm::WrapCheckBoxClick(TObject *Sender)
{
  // Works in both directions: clearing the box turns wrapping off again.
  Memo1->WordWrap = WrapCheckBox->Checked;
}
//---------------------------------------------------------------------------
void __fastcall TEditorMainForm::Memo1Change(TObject *Sender)
{
  // Stays set until SaveButtonClick has written the text.
  FModified = true;
}
//---------------------------------------------------------------------------
void __fastcall TEditorMainForm::Exit1Click(TObject *Sender)
{
  // Close runs the form's CloseQuery and OnClose handling first, so closing can still be refused
  // there.
  Close();
}
//---------------------------------------------------------------------------
