#pragma once
// A stand-in IDE for the package's tests: every service of ToolsApi.h, each call recorded,
// any service refused on demand, a main menu with both anchors (File > FileClosedFilesItem,
// Help > HelpCustomizeItem), an action list, an image list, a project group and edit
// buffers with text and caret. While it lives it is the service root.
#include <QAction>
#include <QMainWindow>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ActionList.h"
#include "MenuItem.h"
#include "ToolsApi.h"

class THostDouble {
public:
  THostDouble();
  ~THostDouble();

  // Calls in order, as "Service.Operation(arguments)".
  std::vector<std::string> Calls;
  // Services asked for by identifier text that the root refuses.
  std::set<std::string> Refused;
  void Refuse(const TGUID& iid) { Refused.insert(std::string(iid.Text)); }

  QMainWindow Window;  // "AppBuilder", carrying the menu bar
  // Its "ViewToggleFormCommand": shows the top buffer's text in place of its form.
  QAction* ViewToggleForm = nullptr;
  std::unique_ptr<TMainMenu> MainMenu;
  TActionList Actions;
  std::vector<QImage> Images;
  bool NoMainMenu = false;
  bool NoActionList = false;

  // Buffers: the first is the top one.
  struct TBuffer {
    std::string FileName;
    std::string Text;
    int Offset = 0;  // the caret, a byte offset
    bool Closed = false;
    bool FormShown = false;  // the IDE shows the unit's form: the buffer has no edit position
  };
  std::vector<std::shared_ptr<TBuffer>> Buffers;
  std::shared_ptr<TBuffer> AddBuffer(const std::string& fileName, const std::string& text, int offset);

  // The open modules by file name, in order: GroupFileName is the project group, an empty
  // name an empty slot, any other a module that is no group.
  static constexpr const char* GroupFileName = "ProjectGroup1.bpg";
  std::vector<std::string> Modules{GroupFileName};
  // The project group's projects (file names) and the index of the active one (-1: none).
  std::vector<std::string> Projects;
  int ActiveProject = 0;
  // The projects' options by project file name, kept between calls.
  std::map<std::string, std::map<std::string, std::string>> Options;

  TMenuItem* Item(const QString& name) const { return FindMenuItem(MainMenu.get(), name); }
  // The names (or "-" for separators) of a menu's items.
  std::vector<std::string> ItemNames(const QString& menuName) const;

private:
  class TRoot;
  TRoot* FRoot = nullptr;
};
