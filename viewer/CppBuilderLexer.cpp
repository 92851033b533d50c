#include "CppBuilderLexer.h"

const char* TCppBuilderLexer::keywords(int set) const {
  // Set 2 is the lexer's secondary keyword list (style KeywordSet2); the base has none.
  if (set == 2)
    return "__automated __classid __closure __declspec __dispid __except __export __fastcall "
           "__finally __import __inline __int8 __int16 __int32 __int64 __msfastcall "
           "__msreturn __pascal __property __published __rtti __stdcall __thread __try "
           "_asm _cdecl _export _fastcall _import _pascal _stdcall __asm __cdecl cdecl pascal";
  return QsciLexerCPP::keywords(set);
}
