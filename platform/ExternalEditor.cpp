#include "ExternalEditor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "Registry.h"

TExternalEditor ReadExternalEditor() {
  TExternalEditor editor;
  try {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(ExternalEditorKey)) return editor;
    if (registry.GetDataType(ExternalEditorValue) == TRegDataType::rdString)
      editor.Program = registry.ReadString(ExternalEditorValue);
    if (registry.GetDataType(ExternalEditorArgumentsValue) == TRegDataType::rdString)
      editor.Arguments = registry.ReadString(ExternalEditorArgumentsValue);
  } catch (const ERegistryException&) {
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

namespace {

// Starts a program detached (its own grandchild, reaped by init) with the arguments as bytes:
// a file name that is no valid UTF-8 reaches it unchanged, which Qt's text arguments cannot
// promise. No shell. Gives errno of a failed start (exec's included), 0 when it started.
int StartDetached(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return error;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here to exec.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv.data());
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

bool OpenInExternalEditor(const TExternalEditor& editor, const std::string& file, int line,
                          int column, std::string& error) {
  if (editor.Program.empty()) {
    error = "No external editor is set";
    return false;
  }
  std::vector<std::string> arguments;
  if (!SplitArguments(editor.Arguments, arguments, error)) return false;
  std::error_code ignored;
  const std::string fullPath = std::filesystem::absolute(file, ignored).lexically_normal().string();
  std::vector<std::string> command{editor.Program};
  for (std::string& argument : ExpandArguments(arguments, fullPath, line, column))
    command.push_back(std::move(argument));
  if (const int failure = StartDetached(command)) {
    error = "Cannot start the external editor " + editor.Program + ": " + std::strerror(failure);
    return false;
  }
  return true;
}
