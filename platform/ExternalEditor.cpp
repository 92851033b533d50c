/*
 * Loads and stores the editor setting in the registry and turns it into a started program.
 * OpenInExternalEditor first splits the argument text, then fills in the fields, and hands the
 * finished list to StartDetached. That order matters: a path put in before splitting would be cut
 * at its blanks. Registry exceptions end here, as a default setting or a false result.
 */
#include "ExternalEditor.h"

#include <filesystem>

#include "Registry.h"
#include "StartDetached.h"

TExternalEditor ReadExternalEditor() {
  TExternalEditor editor;
  try {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(ExternalEditorKey)) return editor;
    // The type is asked first, so a value that is not a string leaves the member at its default,
    // which for the arguments is "{file}".
    if (registry.GetDataType(ExternalEditorValue) == TRegDataType::rdString)
      editor.Program = registry.ReadString(ExternalEditorValue);
    if (registry.GetDataType(ExternalEditorArgumentsValue) == TRegDataType::rdString)
      editor.Arguments = registry.ReadString(ExternalEditorArgumentsValue);
  } catch (const ERegistryException&) {
    // Program may already be filled when a later read throws. A fresh object avoids giving back
    // half a setting.
    return TExternalEditor();
  }
  return editor;
}

bool WriteExternalEditor(const TExternalEditor& editor) {
  try {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(ExternalEditorKey, true)) return false;
    registry.WriteString(ExternalEditorValue, editor.Program);
    registry.WriteString(ExternalEditorArgumentsValue, editor.Arguments);
    registry.CloseKey();
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

bool SplitArguments(const std::string& text, std::vector<std::string>& arguments, std::string& error) {
  arguments.clear();
  std::string current;
  // Tells an empty argument from no argument: a quote sets it even when nothing follows inside. So
  // -n "" x gives three arguments, the second empty, while a run of blanks adds none.
  bool inArgument = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < text.size())
        current += text[++i];
      else
        current += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inArgument = true;
    } else if (c == ' ' || c == '\t') {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else if (c == '\\' && i + 1 < text.size()) {
      current += text[++i];
      inArgument = true;
    } else {
      current += c;
      inArgument = true;
    }
  }
  // The list is cleared so that a caller never sees the arguments split before the open quote.
  if (quote) {
    error = std::string("unbalanced ") + quote + " in the external editor's arguments";
    arguments.clear();
    return false;
  }
  if (inArgument) arguments.push_back(current);
  return true;
}

std::vector<std::string> ExpandArguments(const std::vector<std::string>& arguments,
                                         const std::string& file, int line, int column) {
  const std::pair<std::string, std::string> fields[] = {
      {"{file}", file}, {"{line}", std::to_string(line)}, {"{column}", std::to_string(column)}};
  std::vector<std::string> expanded;
  for (const std::string& argument : arguments) {
    std::string out;
    for (std::size_t i = 0; i < argument.size();) {
      bool replaced = false;
      for (const auto& [field, value] : fields)
        if (argument.compare(i, field.size(), field) == 0) {
          out += value;
          i += field.size();
          replaced = true;
          break;
        }
      if (!replaced) out += argument[i++];
    }
    expanded.push_back(out);
  }
  return expanded;
}

bool OpenInExternalEditor(const TExternalEditor& editor, const std::string& file, int line,
                          int column, std::string& error) {
  if (editor.Program.empty()) {
    error = "No external editor is set";
    return false;
  }
  std::vector<std::string> arguments;
  if (!SplitArguments(editor.Arguments, arguments, error)) return false;
  std::error_code ignored;
  // The path must be absolute because the program starts in another folder, where a relative name
  // would point elsewhere. Normalizing works on the text alone: "/p/src/../a.cpp" becomes
  // "/p/a.cpp", which makes the folder "/p".
  const std::string fullPath = std::filesystem::absolute(file, ignored).lexically_normal().string();
  // In the file's folder, as ShellExecute started programs.
  const std::string folder = std::filesystem::path(fullPath).parent_path().string();
  std::string reason;
  if (!StartDetached(editor.Program, ExpandArguments(arguments, fullPath, line, column), folder, reason)) {
    error = "Cannot start the external editor " + editor.Program + ": " + reason;
    return false;
  }
  return true;
}
