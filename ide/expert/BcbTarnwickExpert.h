#pragma once
// The main expert: "&Tarnwick ..." after the File menu's closed-files item; its command opens
// the main window, one window for the expert's whole life, owned by the expert.
#include <memory>

#include "IDEMenuExpert.h"

class TBCBTarnwickForm;

class TBcbTarnwickExpert : public TKLD_IDEMenuExpert {
public:
  TBcbTarnwickExpert();
  ~TBcbTarnwickExpert() override;

  std::string GetName() override { return "BCB Tarnwick"; }
  int GetState() override { return esEnabled; }
  std::string GetIDString() override { return "KLD.BCB_TARNWICK_EXPERT"; }
  // Shows the main window, made and started on the first call; any error becomes the
  // expert's error box.
  void Execute() override;

  // The window's report of a shortcut chosen in its options dialog.
  void IdeShortCutChanged(TBCBTarnwickForm* window, TShortCut shortCut);

  TBCBTarnwickForm* MainWindow() const { return FMainWindow.get(); }

protected:
  // The window's start routine with the IDE version text; true when the window may be shown.
  virtual bool StartMainWindow(TBCBTarnwickForm& window);

private:
  void ShowMainWindow();
  std::unique_ptr<TBCBTarnwickForm> FMainWindow;
};

// The unit's Register: constructs the expert and hands it to the host.
void RegisterBcbTarnwickExpert();

// The error box of a failed expert command.
void ShowExpertError();
