/*
 * Splits, joins and compares paths and byte strings by scanning bytes, without asking the file
 * system or the locale. The path functions rest on two helpers, one for where the last component
 * starts and one for its extension dot, so ExtractFilePath and ExtractFileName cut at the same
 * place and their results join back to the input. The comparisons fold letters through FoldByte,
 * and ExtractRelativePath uses them to match folders. No function keeps state between calls.
 */
#include "SysUtils.h"

#include <vector>

namespace {

// Start of the last path component: just after the last delimiter, or 0.
std::string::size_type LastComponentStart(const std::string& path) {
  const auto delim = path.rfind(PathDelim);
  return delim == std::string::npos ? 0 : delim + 1;
}

// Position of the extension's dot in the last component, or npos.
std::string::size_type ExtensionDot(const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  // A dot in a folder name starts no extension: in "a.b/c" the last dot is at 1 but the last
  // component starts at 4, so the answer is npos.
  if (dot == std::string::npos || dot < LastComponentStart(fileName))
    return std::string::npos;
  return dot;
}

unsigned char FoldByte(char c) {
  // Unsigned values make bytes above 127 sort after ASCII, even where char is signed.
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Without the cast, bytes above 127 would be negative where char is signed, and Trim would strip
// them as control characters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

std::string ExtractFileExt(const std::string& fileName) {
  const auto dot = ExtensionDot(fileName);
  return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& ext) {
  const auto dot = ExtensionDot(fileName);
  return (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ext;
}

std::string ExtractFileName(const std::string& path) {
  return path.substr(LastComponentStart(path));
}

std::string ExtractFilePath(const std::string& path) {
  return path.substr(0, LastComponentStart(path));
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && path.back() == PathDelim)
    return path;
  // An empty path gets here too and becomes "/".
  return path + PathDelim;
}

// The root "/" keeps its delimiter: without it the path would name the current folder.
std::string ExcludeTrailingPathDelimiter(const std::string& path) {
  if (path.size() > 1 && path.back() == PathDelim)
    return path.substr(0, path.size() - 1);
  return path;
}

std::string Trim(const std::string& text) {
  std::string::size_type first = 0;
  std::string::size_type last = text.size();
  while (first < last && IsBlankOrControl(text[first]))
    ++first;
  while (last > first && IsBlankOrControl(text[last - 1]))
    --last;
  // In a text of blanks only, first has reached last, so this gives an empty string.
  return text.substr(first, last - first);
}

std::string LowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    c = static_cast<char>(FoldByte(c));
  return result;
}

std::string UpperCase(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - ('a' - 'A'));
  return result;
}

int AnsiCompareText(const std::string& a, const std::string& b) {
  const auto common = a.size() < b.size() ? a.size() : b.size();
  for (std::string::size_type i = 0; i < common; ++i) {
    const int diff = FoldByte(a[i]) - FoldByte(b[i]);
    if (diff != 0)
      return Sign(diff);
  }
  // One text is a prefix of the other, so the shorter sorts first: "ab" against "abc" gives 0 - 1
  // = -1.
  return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

// Gives 0 only for identical bytes. "b" against "B" ties when folded, then gives -1 because the
// first text has the lower-case letter, although its byte value is the larger.
int AnsiCompareStr(const std::string& a, const std::string& b) {
  const int folded = AnsiCompareText(a, b);
  if (folded != 0)
    return folded;
  // Equal when folded: the texts have one length and differ only in letter case.
  for (std::string::size_type i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
  return 0;
}

bool SameText(const std::string& a, const std::string& b) { return AnsiCompareText(a, b) == 0; }

namespace {

// The folders of a folder path, each without its delimiter; empty components of "//" kept out.
std::vector<std::string> FolderParts(const std::string& folderPath) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start < folderPath.size()) {
    std::string::size_type end = folderPath.find(PathDelim, start);
    if (end == std::string::npos) end = folderPath.size();
    if (end > start) parts.push_back(folderPath.substr(start, end - start));
    // After the last part this passes the end of the text, which stops the loop.
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string ExtractRelativePath(const std::string& baseName, const std::string& destName) {
  // From "/a/b/x.cpp" to "/a/d/y.cpp" the folders are {a, b} and {a, d}: one is shared, b turns
  // into "../", d is appended, and the result is "../d/y.cpp".
  const std::vector<std::string> base = FolderParts(ExtractFilePath(baseName));
  const std::vector<std::string> dest = FolderParts(ExtractFilePath(destName));
  std::size_t shared = 0;
  while (shared < base.size() && shared < dest.size() && SameText(base[shared], dest[shared]))
    ++shared;
  std::string result;
  for (std::size_t i = shared; i < base.size(); ++i) result += std::string("..") + PathDelim;
  for (std::size_t i = shared; i < dest.size(); ++i) result += dest[i] + PathDelim;
  return result + ExtractFileName(destName);
}
