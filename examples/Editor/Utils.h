//---------------------------------------------------------------------------
#ifndef UtilsH
#define UtilsH
#include <System.hpp>
//---------------------------------------------------------------------------
// Asks the user for a file name; empty when the dialog was cancelled.
AnsiString AskFileName(const AnsiString &title);
int CountWords(const AnsiString &text);
//---------------------------------------------------------------------------
#endif
