//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop
USERES("Editor.res");
USEFORM("MainForm.cpp", EditorMainForm);
USEFORM("AboutBox.cpp", AboutForm);
USEUNIT("Utils.cpp");
USEUNIT("Legacy.c");
//---------------------------------------------------------------------------
WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
  try
  {
    Application->Initialize();
    Application->Title = "Sample Editor";
    // The first form created this way becomes the main form, and closing it ends Run, so it has to
    // come before the About box.
    Application->CreateForm(__classid(TEditorMainForm), &EditorMainForm);
    Application->CreateForm(__classid(TAboutForm), &AboutForm);
    Application->Run();
  }
  catch (Exception &exception)
  {
    // Mainly reached by failures during startup; the message loop handles exceptions from event
    // handlers itself.
    Application->ShowException(&exception);
  }
  return 0;
}
//---------------------------------------------------------------------------
