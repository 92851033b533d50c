#pragma once
// A stand-in IDE for the package's tests: every service of ToolsApi.h, each call recorded,
// any service refused on demand, a main menu with both anchors (File > FileClosedFilesItem,
// Help > HelpCustomizeItem), an action list, an image list, a project group and edit
// buffers with text and caret. While it lives it is the service root.
#include <QMainWindow>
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
  };
  std::vector<std::shared_ptr<TBuffer>> Buffers;
  std::shared_ptr<TBuffer> AddBuffer(const std::string& fileName, const std::string& text, int offset);

  // The project group's projects (file names); the first is the active one.
  std::vector<std::string> Projects;

  TMenuItem* Item(const QString& name) const { return FindMenuItem(MainMenu.get(), name); }
  // The names (or "-" for separators) of a menu's items.
  std::vector<std::string> ItemNames(const QString& menuName) const;

private:
  class TRoot;
  TRoot* FRoot = nullptr;
};
