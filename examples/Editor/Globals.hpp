// Borland C++ Builder
// Shared constants of the sample editor.
#ifndef GlobalsHPP
#define GlobalsHPP

namespace Globals
{
  const int MaxRecentFiles = 8;
  const char DefaultExtension[] = "txt";
}

#endif // GlobalsHPP
