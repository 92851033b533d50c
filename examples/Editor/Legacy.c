/* Plain C helpers kept from the first version of the editor.
   Copyright © 1999 the sample authors; «déjà vu» (Windows-1252). */
#include <string.h>

int legacy_trim_right(char *text)
{
  int length = (int)strlen(text);
  while (length > 0 && text[length - 1] == ' ')
    text[--length] = 0;
  return length;
}
