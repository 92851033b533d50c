//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop

#include "AboutBox.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)
#pragma resource "*.dfm"
TAboutForm *AboutForm;
//---------------------------------------------------------------------------
__fastcall TAboutForm::TAboutForm(TComponent* Owner)
  : TForm(Owner)
{
}
//---------------------------------------------------------------------------
void __fastcall TAboutForm::OKButtonClick(TObject *Sender)
{
  // Any result other than mrNone ends the modal loop, so ShowModal returns mrOk to its caller
  // without a call to Close here.
  ModalResult = mrOk;
}
//---------------------------------------------------------------------------
void __fastcall TAboutForm::TitleLabelDblClick(TObject *Sender)
{
  // Toggles instead of setting, so a second double-click brings back the state before the first.
  VersionLabel->Visible = !VersionLabel->Visible;
}
//---------------------------------------------------------------------------
