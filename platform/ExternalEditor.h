#pragma once
// The external editor: a program the user names in the IDE's Environment Options, which the
// host and `tarnwick` alone open sources in. Stored under HKEY_CURRENT_USER
// "\SOFTWARE\Borland\C++Builder\5.0\Editor\Options": "External Editor" (the program; empty
// or missing: none) and "External Editor Arguments" (default "{file}").
//
// The argument text is split once into arguments, quotes grouping (no shell ever sees it);
// then {file}, {line} and {column} are replaced in each argument in one pass, so a file name
// holding "{line}", blanks, quotes or "$" reaches the program as it is.
#include <string>
#include <vector>

inline constexpr const char* ExternalEditorKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0\\Editor\\Options";
inline constexpr const char* ExternalEditorValue = "External Editor";
inline constexpr const char* ExternalEditorArgumentsValue = "External Editor Arguments";
inline constexpr const char* DefaultExternalEditorArguments = "{file}";

struct TExternalEditor {
  std::string Program;  // empty: none
  std::string Arguments = DefaultExternalEditorArguments;
};

// The stored setting; none when the registry holds none (or cannot be read).
TExternalEditor ReadExternalEditor();
// Stores the setting; false when the store cannot be written.
bool WriteExternalEditor(const TExternalEditor& editor);
inline bool ExternalEditorSet() { return !ReadExternalEditor().Program.empty(); }

// Splits an argument text: blanks separate, double or single quotes group (the quotes go),
// a backslash outside single quotes takes the next character as it is. False, with a reason,
// for an unbalanced quote.
bool SplitArguments(const std::string& text, std::vector<std::string>& arguments, std::string& error);
// Replaces {file}, {line} and {column} in each argument, in one pass.
std::vector<std::string> ExpandArguments(const std::vector<std::string>& arguments,
                                         const std::string& file, int line, int column);

// Starts the editor on a file (made a full path) at line and column, detached, in the file's
// folder, without a shell (StartDetached). False, with a reason for the user, when no editor
// is set, its arguments are unbalanced or it does not start.
bool OpenInExternalEditor(const TExternalEditor& editor, const std::string& file, int line,
                          int column, std::string& error);
