/*
 * Converts between the text of Windows project files and the forms used in memory: path
 * separators, XML attribute values, make-file lines and words. XmlCharacters cuts a value into raw
 * pieces and XmlCharacter decodes one piece, so XmlUnescape only has to join the results.
 * ResolveStoredPath is the part that looks at the disk, to find names whose case differs there.
 * The functions share no changing state.
 */
#include "ProjectText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "SysUtils.h"

std::string ToPackagePath(const std::string& stored) {
  std::string path = stored;
  std::replace(path.begin(), path.end(), '\\', PathDelim);
  return path;
}

// Not an exact inverse of ToPackagePath: a stored "src/Unit.cpp" that already had '/' comes back
// as "src\Unit.cpp".
std::string ToStoredPath(const std::string& packagePath) {
  std::string path = packagePath;
  std::replace(path.begin(), path.end(), PathDelim, '\\');
  return path;
}

namespace {

struct TEntity {
  const char* Name;
  char Character;
};
const TEntity Entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

// The character a reference "&...;" stands for, or 0 when it is not one we read.
char ReferenceCharacter(const std::string& name) {
  for (const TEntity& entity : Entities)
    if (name == entity.Name) return entity.Character;
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string digits = name.substr(hex ? 2 : 1);
  // The limit of four digits counts leading zeros and keeps std::stol far from overflow: "#0065"
  // gives 'A', "#00065" is not read.
  if (digits.empty() || digits.size() > 4) return 0;
  if (!std::all_of(digits.begin(), digits.end(),
                   [hex](unsigned char c) { return hex ? std::isxdigit(c) : std::isdigit(c); }))
    return 0;
  const long code = std::stol(digits, nullptr, hex ? 16 : 10);
  // Code 0 is refused because 0 already means "no reference"; from 128 on, a code would not be a
  // single ASCII byte.
  return code > 0 && code < 128 ? static_cast<char>(code) : 0;
}

// The entry of folder named name, spelled as on disk; empty when there is none.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code error;
  // An exact match saves listing the folder and wins over an entry that differs only in case.
  if (std::filesystem::exists(folder + PathDelim + name, error)) return name;
  // The error_code forms do not throw for a folder that is missing or cannot be listed; the loop
  // ends and the name counts as not found. If several entries match ignoring case, the first one
  // listed is taken.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (SameText(entry, name)) return entry;
  }
  return {};
}

}  // namespace

std::vector<std::string> XmlCharacters(const std::string& value) {
  std::vector<std::string> characters;
  for (std::string::size_type at = 0; at < value.size(); ++at) {
    const std::string::size_type end = value[at] == '&' ? value.find(';', at) : std::string::npos;
    // An '&' that starts no readable reference is a piece by itself, and the scan goes on right
    // behind it. In "a&b&lt;" the first '&' reaches to the ';' as "b&lt", which fails, so "&lt;"
    // is still found later.
    if (end == std::string::npos || ReferenceCharacter(value.substr(at + 1, end - at - 1)) == 0) {
      characters.emplace_back(1, value[at]);
      continue;
    }
    characters.push_back(value.substr(at, end - at + 1));
    // The loop's own step then moves past the ';'.
    at = end;
  }
  return characters;
}

char XmlCharacter(const std::string& raw) {
  // Expects a piece from XmlCharacters, never an empty one: a longer piece loses its '&' and ';',
  // so "&lt;" is looked up as "lt".
  return raw.size() == 1 ? raw[0] : ReferenceCharacter(raw.substr(1, raw.size() - 2));
}

std::string XmlUnescape(const std::string& value) {
  std::string text;
  // Decoded text is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
  for (const std::string& raw : XmlCharacters(value)) text += XmlCharacter(raw);
  return text;
}

std::string XmlEscape(const std::string& value) {
  std::string text;
  for (char c : value) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      default: text += c;
    }
  }
  return text;
}

std::string ResolveStoredPath(const std::string& folder, const std::string& packagePath) {
  const bool absolute = !packagePath.empty() && packagePath[0] == PathDelim;
  std::string resolved = absolute ? std::string() : ExcludeTrailingPathDelimiter(folder);
  // An empty string stands for the root here, so that adding "/name" does not give "//name".
  if (resolved == "/") resolved.clear();
  std::string::size_type start = 0;
  while (start <= packagePath.size()) {
    std::string::size_type end = packagePath.find(PathDelim, start);
    if (end == std::string::npos) end = packagePath.size();
    const std::string part = packagePath.substr(start, end - start);
    if (!part.empty()) {
      const std::string folderNow = resolved.empty() ? "/" : resolved;
      const std::string found =
          part == "." || part == ".." ? part : FindEntryIgnoringCase(folderNow, part);
      resolved += PathDelim + (found.empty() ? part : found);
    }
    start = end + 1;
  }
  return resolved;
}

std::string LineEndOf(const std::string& text) {
  const std::string::size_type lineFeed = text.find('\n');
  // The test for a position above 0 keeps the look at the byte before the line feed inside the
  // text.
  return lineFeed != std::string::npos && lineFeed > 0 && text[lineFeed - 1] == '\r' ? "\r\n"
                                                                                     : "\n";
}

std::vector<std::string> LogicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string logical;
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // The '\r' must go first, or a '\' before a CRLF would not be seen as the last character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.back() == '\\') {
      // "A \" followed by "B" gives "A  B"; the extra blank does not matter to SplitBlanks.
      logical += line.substr(0, line.size() - 1) + " ";
      continue;
    }
    lines.push_back(logical + line);
    logical.clear();
  }
  // A text that ends in a continued line still yields what was gathered.
  if (!logical.empty()) lines.push_back(logical);
  return lines;
}

std::vector<std::string> SplitBlanks(const std::string& text) {
  std::vector<std::string> words;
  // Blanks at either end give no empty words, and a text of blanks alone gives an empty list.
  // There is no quoting, so a name with a blank in it becomes two words.
  std::string::size_type start = text.find_first_not_of(" \t");
  while (start != std::string::npos) {
    const std::string::size_type end = text.find_first_of(" \t", start);
    words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", end);
  }
  return words;
}

