#include "ProjectFile.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "AtomicFile.h"
#include "FileSystem.h"
#include "ProjectText.h"
#include "SysUtils.h"

namespace {

constexpr std::size_t MaxProjectBytes = 64u << 20;
constexpr auto npos = std::string::npos;

// A range of the file's bytes; Begin is npos when it was not found.
struct TSpan {
  std::string::size_type Begin = npos;
  std::string::size_type End = npos;
  bool Found() const { return Begin != npos; }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameEnd(char c) { return IsBlank(c) || c == '/' || c == '>'; }

// The '>' that ends a tag, quoted attribute values skipped (they may hold '>'); npos when
// the tag does not end.
std::string::size_type TagEnd(const std::string& text, std::string::size_type from) {
  char quote = 0;
  for (std::string::size_type at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at;
    }
  }
  return npos;
}

// The start tag "<name ...>" at or after from and before limit, comments skipped: Begin at
// its '<', End after its '>'. An unterminated tag is not found.
TSpan FindStartTag(const std::string& text, const std::string& name, std::string::size_type from,
                   std::string::size_type limit) {
  const std::string open = "<" + name;
  for (std::string::size_type at = text.find('<', from); at != npos && at < limit;
       at = text.find('<', at + 1)) {
    if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at + 4);
      if (at == npos) break;
      continue;
    }
    if (text.compare(at, open.size(), open) != 0 || at + open.size() >= text.size() ||
        !IsNameEnd(text[at + open.size()]))
      continue;
    const std::string::size_type close = TagEnd(text, at + open.size());
    if (close == npos || close >= limit) break;
    return {at, close + 1};
  }
  return {};
}

// The content of the element name: Begin after its start tag, End at its end tag. Not found
// when the start tag is missing or the element is empty ("<name/>"). A missing end tag ends
// the section at the end of the text for reading (lenient), and makes it not found for an
// insertion, which needs the end tag.
TSpan FindSection(const std::string& text, const std::string& name, bool lenient) {
  const TSpan start = FindStartTag(text, name, 0, text.size());
  if (!start.Found() || text[start.End - 2] == '/') return {};
  const std::string::size_type end = text.find("</" + name, start.End);
  if (end == npos) return lenient ? TSpan{start.End, text.size()} : TSpan{};
  return {start.End, end};
}

// The value of attribute name inside a tag, quotes excluded.
TSpan FindAttribute(const std::string& text, const TSpan& tag, const std::string& name,
                    char& quote) {
  for (std::string::size_type at = text.find(name, tag.Begin); at != npos && at < tag.End;
       at = text.find(name, at + 1)) {
    if (!IsBlank(text[at - 1])) continue;
    std::string::size_type p = at + name.size();
    while (p < tag.End && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p >= tag.End || text[p] != '=') continue;
    ++p;
    while (p < tag.End && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p >= tag.End || (text[p] != '"' && text[p] != '\'')) continue;
    quote = text[p];
    const std::string::size_type close = text.find(quote, p + 1);
    if (close == npos || close >= tag.End) return {};
    return {p + 1, close};
  }
  return {};
}

std::string AttributeValue(const std::string& text, const TSpan& tag, const std::string& name) {
  char quote = '"';
  const TSpan value = FindAttribute(text, tag, name, quote);
  return value.Found() ? XmlUnescape(text.substr(value.Begin, value.End - value.Begin)) : "";
}

std::string EscapeAttribute(const std::string& value, char quote) {
  std::string text = XmlEscape(value);
  if (quote != '\'') return text;
  std::string single;
  for (char c : text) single += c == '\'' ? std::string("&apos;") : std::string(1, c);
  return single;
}

// The start tags of the elements name inside a section, in order.
std::vector<TSpan> ElementsIn(const std::string& text, const TSpan& section,
                              const std::string& name) {
  std::vector<TSpan> tags;
  for (TSpan tag = FindStartTag(text, name, section.Begin, section.End); tag.Found();
       tag = FindStartTag(text, name, tag.End, section.End))
    tags.push_back(tag);
  return tags;
}

std::string::size_type LineStart(const std::string& text, std::string::size_type at) {
  const std::string::size_type lineFeed = at == 0 ? npos : text.rfind('\n', at - 1);
  return lineFeed == npos ? 0 : lineFeed + 1;
}

bool OnlyBlanksBefore(const std::string& text, std::string::size_type at) {
  for (std::string::size_type p = LineStart(text, at); p < at; ++p)
    if (text[p] != ' ' && text[p] != '\t') return false;
  return true;
}

// The start tag of the section's last child element; not found when it has none.
TSpan LastElementIn(const std::string& text, const TSpan& section) {
  TSpan last;
  for (std::string::size_type at = text.find('<', section.Begin); at != npos && at < section.End;
       at = text.find('<', at + 1)) {
    if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at + 4);
      if (at == npos) break;
      continue;
    }
    if (text.compare(at, 2, "</") == 0 || text.compare(at, 2, "<?") == 0) continue;
    const std::string::size_type close = TagEnd(text, at + 1);
    if (close == npos || close >= section.End) break;
    last = {at, close + 1};
  }
  return last;
}

// Inserts element as a line of its own just before the section's end tag, indented like
// the section's last child when it has one (else one step deeper than the end tag).
void InsertElement(std::string& text, const TSpan& section, const std::string& element) {
  const TSpan lastChild = LastElementIn(text, section);
  const std::string::size_type close = section.End;
  if (!OnlyBlanksBefore(text, close)) {
    text.insert(close, element);
    return;
  }
  const std::string::size_type closeLine = LineStart(text, close);
  std::string indent = text.substr(closeLine, close - closeLine) + "  ";
  if (lastChild.Found() && OnlyBlanksBefore(text, lastChild.Begin)) {
    const std::string::size_type childLine = LineStart(text, lastChild.Begin);
    indent = text.substr(childLine, lastChild.Begin - childLine);
  }
  text.insert(closeLine, indent + element + LineEndOf(text));
}

// The option's element name in MACROS; empty for an unknown option.
std::string OptionElement(const std::string& name) {
  if (SameText(name, "IncludePath")) return "INCLUDEPATH";
  if (SameText(name, "LibPath")) return "LIBPATH";
  return {};
}

// The macro lines of a make file, NAME = VALUE at the start of a line, by upper-case name.
std::map<std::string, std::string> MakeMacros(const std::string& text) {
  std::map<std::string, std::string> macros;
  for (const std::string& line : LogicalLines(text)) {
    const std::string::size_type equals = line.find('=');
    if (line.empty() || equals == npos ||
        !(std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_'))
      continue;
    const std::string name = Trim(line.substr(0, equals));
    if (name.find_first_of(" \t:") == npos) macros[UpperCase(name)] = Trim(line.substr(equals + 1));
  }
  return macros;
}

// The source an object of the make-file form stands for: the first of .cpp, .c and .pas that
// exists beside the project, else the .cpp.
std::string SourceOfObject(const std::string& folder, const std::string& object) {
  for (const char* ext : {".cpp", ".c", ".pas"}) {
    const std::string source = ChangeFileExt(object, ext);
    if (FileExists(ResolveStoredPath(folder, source))) return source;
  }
  return ChangeFileExt(object, ".cpp");
}

// The form's name in a form file, text ("object Form1: TForm1") or binary ("TPF0", the class
// and the name as short strings); empty when the file holds neither.
std::string FormNameOf(const std::string& formFile) {
  const TRegularFileRead read = ReadRegularFile(formFile, 1u << 20);
  if (read.Fault != TReadFault::rfNone) return {};
  const std::string& bytes = read.Bytes;
  const std::string::size_type signature = bytes.substr(0, 64).find("TPF0");
  if (signature != npos) {
    std::string::size_type at = signature + 4;
    if (at >= bytes.size()) return {};
    at += 1 + static_cast<unsigned char>(bytes[at]);
    if (at >= bytes.size()) return {};
    const std::size_t length = static_cast<unsigned char>(bytes[at]);
    return bytes.substr(at + 1, length);
  }
  const std::vector<std::string> words = SplitBlanks(Trim(bytes.substr(0, bytes.find('\n'))));
  if (words.size() < 2 || !(SameText(words[0], "object") || SameText(words[0], "inherited") ||
                            SameText(words[0], "inline")))
    return {};
  return words[1].substr(0, words[1].find(':'));
}

// The raw text of each ';'-separated entry of a stored value, and the entry as the package
// sees it.
struct TStoredEntry {
  std::string Raw;
  std::string Package;
};

std::vector<TStoredEntry> StoredEntries(const std::string& escaped) {
  std::vector<TStoredEntry> entries(1);
  for (const std::string& raw : XmlCharacters(escaped)) {
    const char c = XmlCharacter(raw);
    if (c == ';') {
      entries.emplace_back();
      continue;
    }
    entries.back().Raw += raw;
    entries.back().Package += c == '\\' ? PathDelim : c;
  }
  return entries;
}

// The stored text of an option's new value: each entry the old value holds as well, matched
// in order, keeps its raw bytes (forward slashes, references); only new entries are written
// in stored form.
std::string KeepUnchangedEntries(const std::string& escaped, const std::string& value, char quote) {
  const std::vector<TStoredEntry> old = StoredEntries(escaped);
  std::size_t next = 0;
  std::string text;
  std::string::size_type start = 0;
  while (start <= value.size()) {
    std::string::size_type end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    const std::string entry = value.substr(start, end - start);
    std::size_t match = next;
    while (match < old.size() && old[match].Package != entry) ++match;
    if (start > 0) text += ';';
    if (match < old.size()) {
      text += old[match].Raw;
      next = match + 1;
    } else {
      text += EscapeAttribute(ToStoredPath(entry), quote);
    }
    start = end + 1;
  }
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string MakeFormReadOnlyMessage(const std::string& fileName) {
  return "The project " + Quoted(fileName) +
         " is a make file of C++Builder 3 or 4; its options and files are read-only here.";
}

bool TProjectFile::Load(const std::string& fileName, std::string& error) {
  const TRegularFileRead read = ReadRegularFile(fileName, MaxProjectBytes);
  if (read.Fault != TReadFault::rfNone) {
    error = "Cannot read the project " + Quoted(fileName) +
            (read.Error ? std::string(": ") + std::strerror(read.Error) : std::string("."));
    return false;
  }
  const std::string::size_type first = read.Bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  const bool xml = first != npos && read.Bytes[first] == '<';
  if (xml ? !FindStartTag(read.Bytes, "PROJECT", 0, read.Bytes.size()).Found()
          : MakeMacros(read.Bytes).count("OBJFILES") == 0) {
    error = Quoted(fileName) + " is not a C++Builder project.";
    return false;
  }
  FFileName = fileName;
  FForm = xml ? TProjectForm::pfXml : TProjectForm::pfMake;
  FText = read.Bytes;
  FSavedText = read.Bytes;
  return true;
}

std::vector<std::string> TProjectFile::Files() const {
  std::vector<std::string> files;
  if (FForm == TProjectForm::pfMake) {
    const std::string folder = ExtractFilePath(FFileName);
    for (const std::string& object : SplitBlanks(MakeMacros(FText)["OBJFILES"]))
      files.push_back(SourceOfObject(folder, ToPackagePath(object)));
    return files;
  }
  const TSpan list = FindSection(FText, "FILELIST", true);
  if (!list.Found()) return files;
  for (const TSpan& tag : ElementsIn(FText, list, "FILE"))
    files.push_back(ToPackagePath(AttributeValue(FText, tag, "FILENAME")));
  return files;
}

std::vector<std::string> TProjectFile::FilePaths() const {
  std::vector<std::string> paths;
  for (const std::string& file : Files())
    paths.push_back(ResolveStoredPath(ExtractFilePath(FFileName), file));
  return paths;
}

std::string TProjectFile::OptionValue(const std::string& name) const {
  const std::string element = OptionElement(name);
  if (element.empty()) return {};
  if (FForm == TProjectForm::pfMake) return ToPackagePath(MakeMacros(FText)[element]);
  const TSpan macros = FindSection(FText, "MACROS", true);
  if (!macros.Found()) return {};
  const TSpan tag = FindStartTag(FText, element, macros.Begin, macros.End);
  return tag.Found() ? ToPackagePath(AttributeValue(FText, tag, "value")) : "";
}

bool TProjectFile::SetOptionValue(const std::string& name, const std::string& value,
                                  std::string& error) {
  const std::string element = OptionElement(name);
  if (element.empty()) {
    error = "Unknown project option " + Quoted(name) + ".";
    return false;
  }
  if (FForm == TProjectForm::pfMake) {
    error = MakeFormReadOnlyMessage(FFileName);
    return false;
  }
  const TSpan macros = FindSection(FText, "MACROS", true);
  if (!macros.Found()) {
    error = "The project " + Quoted(FFileName) + " has no MACROS section; " + name +
            " cannot be set.";
    return false;
  }
  const TSpan tag = FindStartTag(FText, element, macros.Begin, macros.End);
  char quote = '"';
  const TSpan stored = tag.Found() ? FindAttribute(FText, tag, "value", quote) : TSpan{};
  if (!stored.Found()) {
    if (value.empty() && tag.Found()) return true;
    if (tag.Found()) {
      // An element without a value attribute gets one before its end.
      const std::string::size_type end = FText[tag.End - 2] == '/' ? tag.End - 2 : tag.End - 1;
      FText.insert(end, " value=\"" + XmlEscape(ToStoredPath(value)) + "\"");
      return true;
    }
    const TSpan closed = FindSection(FText, "MACROS", false);
    if (!closed.Found()) {
      error = "The project " + Quoted(FFileName) + " has no end of its MACROS section; " + name +
              " cannot be added.";
      return false;
    }
    InsertElement(FText, closed,
                  "<" + element + " value=\"" + XmlEscape(ToStoredPath(value)) + "\"/>");
    return true;
  }
  const std::string replacement =
      KeepUnchangedEntries(FText.substr(stored.Begin, stored.End - stored.Begin), value, quote);
  FText.replace(stored.Begin, stored.End - stored.Begin, replacement);
  return true;
}

bool TProjectFile::AddFile(const std::string& fullName, std::string& error) {
  if (FForm == TProjectForm::pfMake) {
    error = MakeFormReadOnlyMessage(FFileName);
    return false;
  }
  const std::string ext = LowerCase(ExtractFileExt(fullName));
  if (ext != ".cpp" && ext != ".c" && ext != ".pas") {
    error = Quoted(fullName) + " is not a C, C++ or Pascal unit; it was not added to the project.";
    return false;
  }
  const std::string folder = ExtractFilePath(FFileName);
  const std::string relative = ExtractRelativePath(folder, fullName);
  for (const std::string& path : FilePaths())
    if (SameText(path, ResolveStoredPath(folder, relative))) {
      error.clear();
      return false;
    }
  const TSpan list = FindSection(FText, "FILELIST", false);
  if (!list.Found()) {
    error = "The project " + Quoted(FFileName) + " has no FILELIST; " + Quoted(fullName) +
            " was not added.";
    return false;
  }
  const std::string formName = ExtractFileName(ChangeFileExt(fullName, ".dfm"));
  const std::string formFile = FindFileIgnoringCase(ExtractFilePath(fullName), formName);
  const std::string entry =
      "<FILE FILENAME=\"" + XmlEscape(ToStoredPath(relative)) + "\" FORMNAME=\"" +
      XmlEscape(formFile.empty() ? "" : FormNameOf(formFile)) + "\" UNITNAME=\"" +
      XmlEscape(ExtractFileName(ChangeFileExt(fullName, ""))) + "\" CONTAINERID=\"" +
      (ext == ".pas" ? "PasCompiler" : "CCompiler") + "\" DESIGNCLASS=\"\" LOCALCOMMAND=\"\"/>";
  InsertElement(FText, list, entry);
  AddObject(ToStoredPath(ChangeFileExt(relative, ".obj")));
  return true;
}

void TProjectFile::AddObject(const std::string& object) {
  const TSpan macros = FindSection(FText, "MACROS", true);
  if (!macros.Found()) return;
  const TSpan tag = FindStartTag(FText, "OBJFILES", macros.Begin, macros.End);
  char quote = '"';
  const TSpan stored = tag.Found() ? FindAttribute(FText, tag, "value", quote) : TSpan{};
  if (!stored.Found()) {
    const TSpan closed = FindSection(FText, "MACROS", false);
    if (!tag.Found() && closed.Found())
      InsertElement(FText, closed, "<OBJFILES value=\"" + XmlEscape(object) + "\"/>");
    return;
  }
  const std::string escaped = FText.substr(stored.Begin, stored.End - stored.Begin);
  for (const std::string& existing : SplitBlanks(XmlUnescape(escaped)))
    if (SameText(existing, object)) return;
  // After the last object, so the blanks the value ends with stay where they are.
  const std::string::size_type last = escaped.find_last_not_of(" \t");
  const std::string::size_type at = last == npos ? stored.Begin : stored.Begin + last + 1;
  FText.insert(at, (last == npos ? "" : " ") + EscapeAttribute(object, quote));
}

bool TProjectFile::Save(std::string& error) {
  if (!Modified()) return true;
  if (IsFileReadOnly(FFileName)) {
    error = "The project " + Quoted(FFileName) + " is read-only; it was not saved.";
    return false;
  }
  const TRegularFileRead onDisk = ReadRegularFile(FFileName, MaxProjectBytes);
  const bool vanished = onDisk.Fault == TReadFault::rfOpen && onDisk.Error == ENOENT;
  if (!vanished && (onDisk.Fault != TReadFault::rfNone || onDisk.Bytes != FSavedText)) {
    error = "The project " + Quoted(FFileName) +
            " was changed on disk since it was read; it was not saved. Reload it first.";
    return false;
  }
  if (!ReplaceFileContents(FFileName, FText, error)) {
    error = "The project " + Quoted(FFileName) + " was not saved: " + error;
    return false;
  }
  FSavedText = FText;
  return true;
}
