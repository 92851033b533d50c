//---------------------------------------------------------------------------
#ifndef MainFormH
#define MainFormH
//---------------------------------------------------------------------------
#include <Classes.hpp>
#include <Controls.hpp>
#include <StdCtrls.hpp>
#include <Forms.hpp>
#include <ExtCtrls.hpp>
#include <Menus.hpp>
#include <ComCtrls.hpp>
//---------------------------------------------------------------------------
class TEditorMainForm : public TForm
{
// The form loader matches these fields and handlers by name with the .dfm, so a rename has to be
// made in both places. The form owns the loaded components and frees them.
__published:	// IDE-managed Components
  TMainMenu *MainMenu1;
  TMenuItem *File1;
  TMenuItem *Open1;
  TMenuItem *Exit1;
  TPanel *Panel1;
  TButton *OpenButton;
  TButton *SaveButton;
  TCheckBox *WrapCheckBox;
  TMemo *Memo1;
  TStatusBar *StatusBar1;
  // The calling convention and the single Sender parameter are those of TNotifyEvent; a handler
  // with another signature could not be attached to these events.
  void __fastcall OpenButtonClick(TObject *Sender);
  void __fastcall SaveButtonClick(TObject *Sender);
  void __fastcall WrapCheckBoxClick(TObject *Sender);
  void __fastcall Exit1Click(TObject *Sender);
  void __fastcall FormCreate(TObject *Sender);
  void __fastcall Memo1Change(TObject *Sender);
private:	// User declarations
  // Starts false, is set by Memo1Change and is cleared only after SaveToFile has returned.
  bool FModified;
public:		// User declarations
  __fastcall TEditorMainForm(TComponent* Owner);
};
//---------------------------------------------------------------------------
extern PACKAGE TEditorMainForm *EditorMainForm;
//---------------------------------------------------------------------------
#endif
