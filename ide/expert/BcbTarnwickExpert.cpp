#include "BcbTarnwickExpert.h"

#include "BCBTarnwickForm.h"
#include "DialogRunner.h"

namespace {
const char* const IdeVersionText = "5.0";
}  // namespace

void ShowExpertError() {
  ShowMessageBox({"Error", "An exception occurred in the expert", TMsgDlgType::mtError, mbOK});
}

TBcbTarnwickExpert::TBcbTarnwickExpert() {
  // No shortcut of its own: the stored one, if any, is loaded with the key name.
  ChangeRegKeyName(GetIDString());
  InstallIdeCommand({"KLDBCBTarnwick_Action", "&Tarnwick ...",
                     "&Tarnwick ...|Open KLD Tarnwick Window", "KLDBCBTarnwick", "KLDBCBTarnwick",
                     "FileClosedFilesItem", 1, 0});
}

TBcbTarnwickExpert::~TBcbTarnwickExpert() {
  if (FMainWindow) {
    try {
      FMainWindow->close();
    } catch (...) {
    }
    try {
      FMainWindow.reset();
    } catch (...) {
    }
  }
}

void TBcbTarnwickExpert::Execute() {
  try {
    ShowMainWindow();
  } catch (...) {
    ShowExpertError();
  }
}

void TBcbTarnwickExpert::ShowMainWindow() {
  if (FMainWindow) {
    if (FMainWindow->isMinimized()) FMainWindow->showNormal();
    FMainWindow->show();
    FMainWindow->raise();
    FMainWindow->activateWindow();
    return;
  }
  auto window = std::make_unique<TBCBTarnwickForm>();
  // The IDE owns the window: closing it only hides it, never ends the IDE.
  window->SetHostOwned(true);
  window->IdeShortCut = IdeShortCut();
  window->OnIdeShortCutChanged = [this](TBCBTarnwickForm* sender, TShortCut shortCut) {
    IdeShortCutChanged(sender, shortCut);
  };
  // A window whose start fails is freed: the next command builds it anew, and no window is
  // ever shown unstarted.
  if (StartMainWindow(*window)) FMainWindow = std::move(window);
}

bool TBcbTarnwickExpert::StartMainWindow(TBCBTarnwickForm& window) {
  return window.InitializeAndShow(IdeVersionText);
}

void TBcbTarnwickExpert::IdeShortCutChanged(TBCBTarnwickForm*, TShortCut shortCut) {
  ChangeIdeShortCut(shortCut);
  SaveIdeShortCut();
}

void RegisterBcbTarnwickExpert() { RegisterLibraryExpert(new TBcbTarnwickExpert); }
