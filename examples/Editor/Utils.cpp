//---------------------------------------------------------------------------
#include <vcl.h>
#include <Dialogs.hpp>
#pragma hdrstop

#include "Utils.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)
//---------------------------------------------------------------------------
AnsiString AskFileName(const AnsiString &title)
{
  // Created without an owner, so nothing but the delete below frees it.
  TOpenDialog *dialog = new TOpenDialog(NULL);
  try
  {
    dialog->Title = title;
    dialog->Filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    return dialog->Execute() ? dialog->FileName : AnsiString();
  }
  __finally
  {
    // Runs after the return above as well as after an exception.
    delete dialog;
  }
}
//---------------------------------------------------------------------------
int CountWords(const AnsiString &text)
{
  int words = 0;
  bool inWord = false;
  // AnsiString indexes start at 1, so the last character is at Length().
  for (int i = 1; i <= text.Length(); i++)
  {
    bool letter = text[i] > ' ';
    // Only the step from a separator to a letter counts: "a  b" gives 2 despite the double space.
    if (letter && !inWord)
      words++;
    inWord = letter;
  }
  return words;
}
//---------------------------------------------------------------------------
