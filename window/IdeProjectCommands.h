#pragma once
// What the viewer's editing asks of the IDE: show a source in the IDE's own editor, and have
// the IDE reload a project whose file was just saved. The IDE host sets the window's
// implementation; until then the window holds one that does nothing, as the null service
// root means "not inside the IDE".
#include <functional>
#include <optional>
#include <string>

// A caret position as the viewer gives it: line and column counted from 1.
struct TEditorPosition {
  int Line = 1;
  int Column = 1;
};

class IIdeProjectCommands {
public:
  virtual ~IIdeProjectCommands() = default;
  // Opens path in the IDE's editor; at caret when the viewer shows that file, else
  // unpositioned.
  virtual void ShowInIdeEditor(const std::string& path, std::optional<TEditorPosition> caret) = 0;
  // The IDE reloads the project of its current project group whose file is path, if any.
  virtual void ReloadProjectInIde(const std::string& path) = 0;
};

// The commands while no IDE host has set its own: a source goes to the external editor
// through OpenExternal (the window's, which does nothing while no editor is set); there is no
// project to reload.
class TNoIdeProjectCommands : public IIdeProjectCommands {
public:
  std::function<void(const std::string& path)> OpenExternal;
  void ShowInIdeEditor(const std::string& path, std::optional<TEditorPosition>) override {
    if (OpenExternal) OpenExternal(path);
  }
  void ReloadProjectInIde(const std::string&) override {}
};
