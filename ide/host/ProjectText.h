#pragma once
// The text of project files at the boundary between the files and the package: project files
// are Windows files (backslash paths, XML-escaped attribute values), the package sees '/'
// paths. Reading turns each '\' into '/', writing turns each '/' back, so a saved project
// still opens in C++Builder on Windows. Nothing else in a path changes: "$(BCB)" stays.
#include <string>
#include <vector>

std::string ToPackagePath(const std::string& stored);
std::string ToStoredPath(const std::string& packagePath);

// XML attribute values: the five named entities and numeric references below 128 are read;
// other references stay as they are. Writing escapes '&', '<', '>' and '"'.
std::string XmlUnescape(const std::string& value);
// The raw pieces of an attribute value, each standing for one character: a byte, or a
// reference read as above; and the character a piece stands for.
std::vector<std::string> XmlCharacters(const std::string& value);
char XmlCharacter(const std::string& raw);
std::string XmlEscape(const std::string& value);

// The file a project or group names, in '/' form, seen from folder: an absolute path as it
// stands, else folder joined with it. Each component is spelled as found on disk: the exact
// name first, else an entry matching it ignoring ASCII case; a missing one stays as written.
std::string ResolveStoredPath(const std::string& folder, const std::string& packagePath);

// The line end a file uses: CRLF when its first line ends so, else LF.
std::string LineEndOf(const std::string& text);

// The lines of a make file, a line that ends in '\' joined with the next by a blank, line
// ends dropped.
std::vector<std::string> LogicalLines(const std::string& text);
// The words of a text separated by blanks and tabs.
std::vector<std::string> SplitBlanks(const std::string& text);
