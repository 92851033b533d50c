/*
 * Ties an expert to the IDE: InstallIdeCommand makes the action, hooks its events to the expert
 * and puts a menu item for it beside a named one. FIdeShortCut holds the shortcut; it is read from
 * and written to the registry here and copied from the field to the action, so it has to be loaded
 * before InstallIdeCommand for the action to start with it. One static timer drives the periodic
 * refresh, each constructor putting its own tick in front of the handler it finds there. The
 * destructor removes what was inserted and ends the timer.
 */
#include "IDEMenuExpert.h"

#include <QDir>
#include <QImage>
#include <QTimer>

#include "DialogRunner.h"
#include "Registry.h"

TSharedTimer* TKLD_IDEMenuExpert::FSharedTimer = nullptr;

namespace {

constexpr int SharedTimerInterval = 4000;

// The package's bitmap of that name, the resource name matched without regard to case.
QImage LoadBitmapResource(const QString& name) {
  // Resource paths are case-sensitive, so the directory is searched for the stored spelling;
  // without a match the image is null, and CreateIdeAction then goes on without one.
  const QDir images(":/experts");
  for (const QString& entry : images.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return QImage(images.filePath(entry));
  return QImage();
}

}  // namespace

std::string ShortCutValueName(const std::string& regKeyName) { return regKeyName + "ShortCut"; }

TKLD_IDEMenuExpert::TKLD_IDEMenuExpert() {
  if (!FSharedTimer) {
    FSharedTimer = new TSharedTimer;
    FSharedTimer->Timer = std::make_unique<QTimer>();
    FSharedTimer->Timer->setInterval(SharedTimerInterval);
    TSharedTimer* timer = FSharedTimer;
    // The handler is looked up at each tick, not bound here, because every further expert replaces
    // OnTimer. The timer is also the connection's context, so deleting it ends the connection.
    QObject::connect(timer->Timer.get(), &QTimer::timeout, timer->Timer.get(), [timer] {
      if (timer->OnTimer) timer->OnTimer(timer->Timer.get());
    });
    FSharedTimer->Timer->start();
  }
  // The handlers form a chain, newest first: with expert A created before B, B keeps A's handler,
  // and a tick refreshes B, then A.
  FChainedOnTimer = FSharedTimer->OnTimer;
  FSharedTimer->OnTimer = [this](QObject* sender) { SharedTimerTick(sender); };
}

// A QPointer is null once its object has been deleted elsewhere, and deleting null does nothing.
// The menu item goes before the action it is bound to.
TKLD_IDEMenuExpert::~TKLD_IDEMenuExpert() {
  delete FMenuEntry.data();
  FMenuEntry.clear();
  for (const QPointer<TMenuItem>& separator : FSeparators) delete separator.data();
  FSeparators.clear();
  delete FIdeAction.data();
  FIdeAction.clear();
  if (FSharedTimer) {
    FSharedTimer->Timer->stop();
    delete FSharedTimer;
    FSharedTimer = nullptr;
  }
}

void TKLD_IDEMenuExpert::RefreshIdeAction() {
  if (!FIdeAction) return;
  FIdeAction->setEnabled((GetState() & esEnabled) != 0);
  // Only an action left without a shortcut gets the expert's own back; one that was given a
  // different shortcut keeps it.
  if (KeySequenceToShortCut(FIdeAction->shortcut()) == 0)
    FIdeAction->setShortcut(ShortCutToKeySequence(FIdeShortCut));
}

void TKLD_IDEMenuExpert::SharedTimerTick(QObject* sender) {
  if (!FSharedTimer) return;
  RefreshIdeAction();
  if (FChainedOnTimer) FChainedOnTimer(sender);
}

// Takes effect on the action at once but does not touch the registry; SaveIdeShortCut does that.
void TKLD_IDEMenuExpert::ChangeIdeShortCut(TShortCut shortCut) {
  FIdeShortCut = shortCut;
  ApplyIdeShortCut();
}

void TKLD_IDEMenuExpert::ApplyIdeShortCut() {
  if (FIdeAction) FIdeAction->setShortcut(ShortCutToKeySequence(FIdeShortCut));
}

void TKLD_IDEMenuExpert::ChangeRegKeyName(const std::string& name) {
  if (name == FRegKeyName) return;
  FRegKeyName = name;
  // A shortcut that is already set wins over the one stored under the new key; only 0, no
  // shortcut, makes it load.
  if (FIdeShortCut == 0) LoadIdeShortCut();
  ApplyIdeShortCut();
}

// A key that cannot be opened leaves the current shortcut as it was, while a read that throws
// resets it to 0.
bool TKLD_IDEMenuExpert::LoadIdeShortCut() {
  if (FRegKeyName.empty()) return false;
  TRegistry registry(HKEY_CURRENT_USER);
  if (!registry.OpenKeyReadOnly(FRegKeyName)) return false;
  try {
    FIdeShortCut = static_cast<TShortCut>(registry.ReadInteger(ShortCutValueName(FRegKeyName)));
  } catch (const ERegistryException&) {
    FIdeShortCut = 0;
    return false;
  }
  return true;
}

bool TKLD_IDEMenuExpert::SaveIdeShortCut() {
  if (FRegKeyName.empty()) return false;
  TRegistry registry(HKEY_CURRENT_USER);
  bool saved = registry.OpenKey(FRegKeyName, true);
  if (saved) {
    // The store commits on CloseKey: a write that cannot reach the file fails there, and is
    // reported like a key that cannot be opened.
    try {
      registry.WriteInteger(ShortCutValueName(FRegKeyName), FIdeShortCut);
      registry.CloseKey();
    } catch (const ERegistryException&) {
      saved = false;
    }
  }
  if (!saved) ShowMessageBox({QString(), "Save IDE ShortCut failed!", TMsgDlgType::mtError, mbOK});
  return saved;
}

TMenuItem* TKLD_IDEMenuExpert::FindIdeMenuItem(TMenuItem* item, const QString& name) {
  return FindMenuItem(item, name);
}

TMenuItem* TKLD_IDEMenuExpert::InsertIdeMenuItem(const QString& itemName, const QString& anchorName,
                                                  TAction* action, int before, int after) {
  const TIntfPtr<INTAServices> services = IdeService<INTAServices>();
  if (!services) return nullptr;
  TMainMenu* mainMenu = services->GetMainMenu();
  if (!mainMenu) return nullptr;
  TMenuItem* anchor = FindIdeMenuItem(mainMenu, anchorName);
  if (!anchor) {
    MessageDlg(anchorName + " not found", TMsgDlgType::mtCustom, mbOK);
    return nullptr;
  }
  // The item becomes the anchor's next sibling; an anchor without a parent takes it as its own
  // first child.
  int position = 0;
  TMenuItem* container = anchor;
  if (TMenuItem* parent = anchor->Parent()) {
    position = parent->IndexOf(anchor) + 1;
    container = parent;
  }
  auto insertSeparator = [&](int at) {
    auto* separator = new TMenuItem(QString(), "-");
    container->Insert(at, separator);
    FSeparators.emplace_back(separator);
  };
  // With the anchor at index 3, position is 4: a separator before takes 4 and moves the item to 5,
  // and a separator after goes to 6.
  if (before == 1) insertSeparator(position++);
  auto* item = new TMenuItem(itemName);
  item->SetAction(action);
  container->Insert(position, item);
  if (after == 1) insertSeparator(position + 1);
  return item;
}

TAction* TKLD_IDEMenuExpert::CreateIdeAction(const QString& actionName, const QString& caption,
                                             const QString& hint, TShortCut shortCut,
                                             const QString& bitmapName) {
  const TIntfPtr<INTAServices> services = IdeService<INTAServices>();
  if (!services) return nullptr;
  TActionList* actionList = services->GetActionList();
  if (!actionList) return nullptr;
  // -1 means no image; it stays so when no bitmap is named or found, and the action is made all
  // the same.
  int image = -1;
  if (!bitmapName.isEmpty()) {
    const QImage bitmap = LoadBitmapResource(bitmapName);
    // The VCL's transparent colour of a bitmap: its bottom-left pixel.
    if (!bitmap.isNull())
      image = services->AddMasked(bitmap, bitmap.pixelColor(0, bitmap.height() - 1),
                                  (actionName + "Image").toStdString());
  }
  TAction* action = actionList->Add(actionName, caption, QString());
  action->ImageIndex = image;
  if (image >= 0) action->setIcon(services->GetImage(image));
  action->SetHint(hint);
  action->setShortcut(ShortCutToKeySequence(shortCut));
  return action;
}

void TKLD_IDEMenuExpert::InstallIdeCommand(const TIdeCommand& command) {
  FIdeAction = CreateIdeAction(command.ActionName, command.Caption, command.Hint, FIdeShortCut,
                               command.BitmapName);
  if (!FIdeAction) return;
  // Execute and GetState are virtual, so both events reach the subclass's overrides. The update
  // event does the same refresh as the timer, without waiting for a tick.
  FIdeAction->OnExecute = [this] { Execute(); };
  FIdeAction->OnUpdate = [this] {
    RefreshIdeAction();
    return (GetState() & esEnabled) != 0;
  };
  // A missing anchor leaves FMenuEntry null, with the action still in the action list.
  FMenuEntry = InsertIdeMenuItem(command.MenuItemName, command.AnchorName, FIdeAction,
                                 command.SeparatorBefore, command.SeparatorAfter);
}
