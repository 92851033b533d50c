#pragma once
// Path and string functions of the run-time library, on POSIX paths and byte strings.
#include <string>

// The one path delimiter; every algorithm that adds, strips or looks for a separator uses it.
constexpr char PathDelim = '/';

// The extension of a file name: from the last dot of its last component on, dot included;
// empty when that component has no dot.
std::string ExtractFileExt(const std::string& fileName);
// The name with its extension replaced by ext (ext includes its dot, or is empty).
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);
// The part after the last delimiter (the whole text when there is none).
std::string ExtractFileName(const std::string& path);
// The part up to and including the last delimiter (empty when there is none).
std::string ExtractFilePath(const std::string& path);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
// destName seen from the folder part of baseName (up to its last delimiter): the leading
// folders both share, compared ignoring ASCII case, are dropped, one "../" comes for each
// folder of the base that remains, then the rest of destName. There are no drives, so the
// result is always relative; it is empty when destName is the base folder itself.
std::string ExtractRelativePath(const std::string& baseName, const std::string& destName);

// Drops leading and trailing blanks and control characters (bytes up to ' ').
std::string Trim(const std::string& text);
// ASCII-only case mapping: bytes above 127 are kept as they are.
std::string LowerCase(const std::string& text);
std::string UpperCase(const std::string& text);

// Locale-independent comparisons, byte by byte as if ASCII letters were lower case, so "_"
// sorts before letters. AnsiCompareText ignores case. AnsiCompareStr breaks a tie of the
// case-folded texts with lower case before upper case at the first letter that differs in
// case (b.cpp < B.cpp). Both return <0, 0 or >0.
int AnsiCompareText(const std::string& a, const std::string& b);
int AnsiCompareStr(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);
