// An older copy of the editor's main unit, kept in a hidden folder.
#include <vcl.h>
#pragma hdrstop
#include "MainForm.h"
