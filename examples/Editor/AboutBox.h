//---------------------------------------------------------------------------
#ifndef AboutBoxH
#define AboutBoxH
//---------------------------------------------------------------------------
#include <Classes.hpp>
#include <Controls.hpp>
#include <StdCtrls.hpp>
#include <Forms.hpp>
#include <ExtCtrls.hpp>
//---------------------------------------------------------------------------
class TAboutForm : public TForm
{
// The form's resource ties these components and handlers to it by name when it loads, so renaming
// one also needs the change in the form file.
__published:
  TLabel *TitleLabel;
  TLabel *VersionLabel;
  TBevel *Bevel1;
  TButton *OKButton;
  void __fastcall OKButtonClick(TObject *Sender);
  // Shows or hides VersionLabel.
  void __fastcall TitleLabelDblClick(TObject *Sender);
public:
  // Owner frees the form when it is itself destroyed.
  __fastcall TAboutForm(TComponent* Owner);
};
//---------------------------------------------------------------------------
extern PACKAGE TAboutForm *AboutForm;
//---------------------------------------------------------------------------
#endif
