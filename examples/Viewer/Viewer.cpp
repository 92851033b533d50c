//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop
USERES("Viewer.res");
USEFORMNS("ViewerMain.pas", Viewermain, ViewerMainForm);
USEUNIT("Helpers.pas");
//---------------------------------------------------------------------------
WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
  Application->Initialize();
  // The first form made with CreateForm becomes the application's main form, and closing it ends
  // Run. Initialize has to come before it, and Run after it.
  Application->CreateForm(__classid(TViewerMainForm), &ViewerMainForm);
  Application->Run();
  return 0;
}
//---------------------------------------------------------------------------
