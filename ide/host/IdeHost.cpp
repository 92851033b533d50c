/*
 * Runs the host side of the IDE: it builds the commands and the main menu, loads packages, and
 * opens files in tabbed edit windows or in an external editor. Menu items and windows share the
 * actions of one list, so a command's condition and work are set once, by name. Commands on text
 * act on FTopBuffer, the editor activated last, which is null while none is open. The constructor
 * publishes the services only once menu and actions exist, and the destructor unloads the packages
 * before it takes any of that down.
 */
#include "IdeHost.h"

#include <QApplication>
#include <QBitmap>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <Qsci/qscilexer.h>

#include "AppBuilderForm.h"
#include "DialogRunner.h"
#include "EditBuffer.h"
#include "EditWindow.h"
#include "ExternalEditor.h"
#include "HelpCustomizeForm.h"
#include "HostHelp.h"
#include "HostServices.h"
#include "IdeSettings.h"
#include "OptionsForms.h"
#include "ProjectManagerForm.h"
#include "ToolsApi.h"

namespace {

// The main menu as the package expects it: item names, captions, and the host command each
// item runs (empty for a submenu).
struct TMenuRow {
  const char* Name;
  // Empty in the rows that have a command, whose action carries the caption; set for the submenu
  // and the "-" rows.
  const char* Caption;
  // Has to be a name from CreateCommands or an empty string, not null: CreateMenus reads its first
  // character.
  const char* Command;
};

struct TMenuLayout {
  const char* Name;
  const char* Caption;
  std::vector<TMenuRow> Items;
};

// Built on the first call and kept. The order here is the order in the menu bar, and two items may
// name one command: FileSaveAllItem and ProjectSaveAllItem share one action and so its enabled
// state.
const std::vector<TMenuLayout>& MenuLayouts() {
  static const std::vector<TMenuLayout> layouts{
      {"FileMenu", "&File",
       {{"FileOpenItem", "", "FileOpenCommand"},
        {"FileClosedFilesItem", "&Reopen", ""},
        {"FileSaveItem", "", "FileSaveCommand"},
        {"FileSaveAllItem", "", "FileSaveAllCommand"},
        {"FileCloseItem", "", "FileCloseCommand"},
        {"FileCloseAllItem", "", "FileCloseAllCommand"},
        {"FileSep1", "-", ""},
        {"FileExitItem", "", "FileExitCommand"}}},
      {"EditMenu", "&Edit",
       {{"EditUndoItem", "", "EditUndoCommand"},
        {"EditSep1", "-", ""},
        {"EditCutItem", "", "EditCutCommand"},
        {"EditCopyItem", "", "EditCopyCommand"},
        {"EditPasteItem", "", "EditPasteCommand"},
        {"EditSelectAllItem", "", "EditSelectAllCommand"}}},
      {"SearchMenu", "&Search", {{"SearchFindItem", "", "SearchFindCommand"}}},
      {"ViewMenu", "&View",
       {{"ViewToggleFormItem", "", "ViewToggleFormCommand"},
        {"ViewProjectManagerItem", "", "ViewProjectManagerCommand"}}},
      {"ProjectMenu", "&Project",
       {{"ProjectAddItem", "", "ProjectAddCommand"},
        {"ProjectSep1", "-", ""},
        {"ProjectSaveItem", "", "ProjectSaveCommand"},
        {"ProjectSaveAllItem", "", "FileSaveAllCommand"},
        {"ProjectSep2", "-", ""},
        {"ProjectOptionsItem", "", "ProjectOptionsCommand"}}},
      {"ToolsMenu", "&Tools",
       {{"ToolsEditorOptionsItem", "", "ToolsEditorOptionsCommand"},
        {"ToolsEnvironmentOptionsItem", "", "ToolsEnvironmentOptionsCommand"}}},
      {"HelpMenu", "&Help",
       {{"HelpContentsItem", "", "HelpContentsCommand"},
        {"HelpKeywordItem", "", "HelpKeywordCommand"},
        {"HelpSep1", "-", ""},
        {"HelpCustomizeItem", "", "HelpCustomizeCommand"}}},
  };
  return layouts;
}

struct TCommandRow {
  const char* Name;
  const char* Caption;
  const char* Category;
  QKeySequence Shortcut;
};

}  // namespace

// The order matters: the menu items are bound to actions, so the commands come first, and the
// service root comes last, because once BorlandIDEServices is set a caller can reach the menu and
// the actions.
TIdeHost::TIdeHost() {
  FHelp = std::make_unique<THostHelp>();
  FMainWindow = std::make_unique<TAppBuilderForm>();
  FActionList = new TActionList(this);
  FActionList->setObjectName("ActionList1");
  FMainMenu = std::make_unique<TMainMenu>(FMainWindow->menuBar());
  CreateCommands();
  CreateMenus();
  ShareCommands(FMainWindow.get());
  FMainWindow->OnCloseQuery = [this] { return CloseAll(); };
  FRoot = new TIdeServicesRoot(this);
  // The host's own reference keeps the root alive when a package releases its last one; the
  // destructor's Release pairs with it.
  FRoot->AddRef();
  BorlandIDEServices = FRoot;
}

// The packages go first, while the services, menu and actions they may call during unloading still
// exist. The menu goes before the main window, on whose menu bar it was built.
TIdeHost::~TIdeHost() {
  FPackages.UnloadAll();
  BorlandIDEServices = nullptr;
  FRoot->Release();
  FHelp.reset();
  // Cleared here rather than left to the members' own destruction: a dying buffer runs the handler
  // set in OpenFile, which writes to FClosedFiles, so that list must still exist.
  FEditWindows.clear();
  FMainMenu.reset();
  FMainWindow.reset();
}

// Works in two passes: the table makes every command, disabled, then bind gives a command its
// condition and its work. A command that no later step binds stays disabled instead of doing
// nothing when chosen.
void TIdeHost::CreateCommands() {
  const TCommandRow rows[] = {
      {"FileOpenCommand", "&Open...", "File", QKeySequence::Open},
      {"FileSaveCommand", "&Save", "File", QKeySequence::Save},
      {"FileSaveAllCommand", "Save A&ll", "File", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
      {"FileCloseCommand", "&Close", "File", QKeySequence()},
      {"FileCloseAllCommand", "C&lose All", "File", QKeySequence()},
      {"FileExitCommand", "E&xit", "File", QKeySequence()},
      {"EditUndoCommand", "&Undo", "Edit", QKeySequence::Undo},
      {"EditCutCommand", "Cu&t", "Edit", QKeySequence::Cut},
      {"EditCopyCommand", "&Copy", "Edit", QKeySequence::Copy},
      {"EditPasteCommand", "&Paste", "Edit", QKeySequence::Paste},
      {"EditSelectAllCommand", "Select &All", "Edit", QKeySequence::SelectAll},
      {"SearchFindCommand", "&Find...", "Search", QKeySequence::Find},
      {"ViewToggleFormCommand", "Toggle Form/&Unit", "View", QKeySequence(Qt::Key_F12)},
      {"ViewProjectManagerCommand", "Project &Manager", "View", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F11)},
      {"ProjectAddCommand", "&Add to Project...", "Project", QKeySequence(Qt::SHIFT | Qt::Key_F11)},
      {"ProjectSaveCommand", "&Save Project", "Project", QKeySequence()},
      {"ProjectOptionsCommand", "&Options...", "Project", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F11)},
      {"ToolsEditorOptionsCommand", "&Editor Options...", "Tools", QKeySequence()},
      {"ToolsEnvironmentOptionsCommand", "E&nvironment Options...", "Tools", QKeySequence()},
      {"HelpContentsCommand", "&Contents", "Help", QKeySequence()},
      {"HelpKeywordCommand", "&Keyword Search", "Help", QKeySequence()},
      {"HelpCustomizeCommand", "&Customize...", "Help", QKeySequence()},
  };
  for (const TCommandRow& row : rows) {
    TAction* action = FActionList->Add(row.Name, row.Caption, row.Category);
    action->setShortcut(row.Shortcut);
    // With this context a key works only in windows the action was added to, which is why
    // ShareCommands has to be called for each host window.
    action->setShortcutContext(Qt::WindowShortcut);
    action->OnUpdate = [] { return false; };
  }
  // The name must be one from the table above, since the result of Command is used without a test.
  auto bind = [this](const char* name, std::function<bool()> enabled, std::function<void()> run) {
    TAction* action = Command(name);
    action->OnUpdate = std::move(enabled);
    action->OnExecute = std::move(run);
  };
  auto always = [] { return true; };
  auto hasBuffer = [this] { return FTopBuffer != nullptr; };
  bind("FileOpenCommand", always, [this] { FileOpenExecute(); });
  bind("FileSaveCommand", hasBuffer, [this] { FileSaveExecute(); });
  bind("FileCloseCommand", hasBuffer, [this] { FileCloseExecute(); });
  // Goes through close(), so the main window's close query, CloseAll, is asked as for any other
  // way of closing it.
  bind("FileExitCommand", always, [this] { FMainWindow->close(); });
  bind("SearchFindCommand", hasBuffer, [this] { SearchFindExecute(); });
  bind("ToolsEditorOptionsCommand", always, [this] {
    if (RunEditorOptions(FMainWindow.get())) ApplyEditorOptions();
  });
  bind("ToolsEnvironmentOptionsCommand", always, [this] { RunEnvironmentOptions(FMainWindow.get()); });
  bind("HelpContentsCommand", always, [this] { FHelp->ShowContents(); });
  // Enabled without an editor as well, so KeywordSearch can be handed a null buffer.
  bind("HelpKeywordCommand", always, [this] { FHelp->KeywordSearch(FTopBuffer); });
  bind("HelpCustomizeCommand", always, [this] { RunHelpCustomize(FMainWindow.get()); });
  CreateProjectCommands();
  // Our editors show text only: there is no form to toggle to.
  bind("ViewToggleFormCommand", [] { return false; }, [] {});
  // The first four take no argument and fit one pointer type. selectAll takes a bool, so null
  // marks it for the separate branch in the handler.
  const std::pair<const char*, void (QsciScintilla::*)()> editCommands[] = {
      {"EditUndoCommand", &QsciScintilla::undo},   {"EditCutCommand", &QsciScintilla::cut},
      {"EditCopyCommand", &QsciScintilla::copy},   {"EditPasteCommand", &QsciScintilla::paste},
      {"EditSelectAllCommand", nullptr},
  };
  for (const auto& [name, member] : editCommands) {
    // The member pointer is captured by value, because the array is gone when the handler runs.
    bind(name, hasBuffer, [this, member = member] {
      // The enabled state is brought up to date when idle and can lag behind the last editor's
      // closing, so the handler tests the buffer itself.
      if (!FTopBuffer) return;
      if (member)
        (FTopBuffer.data()->*member)();
      else
        FTopBuffer->selectAll(true);
    });
  }
}

void TIdeHost::CreateMenus() {
  for (const TMenuLayout& layout : MenuLayouts()) {
    auto* menu = new TMenuItem(layout.Name, layout.Caption);
    FMainMenu->Add(menu);
    menu->Container();  // a submenu, also while empty
    for (const TMenuRow& row : layout.Items) {
      auto* item = new TMenuItem(row.Name, row.Caption);
      if (*row.Command) item->SetAction(Command(row.Command));
      menu->Add(item);
    }
  }
  TMenuItem* reopen = FindMenuItem(FMainMenu.get(), "FileClosedFilesItem");
  auto* reopenMenu = static_cast<QMenu*>(reopen->Container());
  // Filling the list just before it shows means that closing a file need not touch the menu.
  connect(reopenMenu, &QMenu::aboutToShow, this, [this] { FillClosedFilesMenu(); });
}

// Empties the submenu from the end, then fills it anew. The loop relies on a deleted item leaving
// its parent, which lowers Count().
void TIdeHost::FillClosedFilesMenu() {
  TMenuItem* reopen = FindMenuItem(FMainMenu.get(), "FileClosedFilesItem");
  while (reopen->Count() > 0) delete reopen->Items(reopen->Count() - 1);
  for (const std::string& file : FClosedFiles) {
    auto* item = new TMenuItem(QString(), QString::fromStdString(file));
    reopen->Add(item);
    // Keeps its own copy of the path, since the entries of FClosedFiles move as more files close.
    // It opens through OpenSource, so a file goes to the external editor when one is set.
    connect(item->ShownAction(), &QAction::triggered, this, [this, file] {
      std::string error;
      if (!OpenSource(file, error)) MessageDlg(QString::fromStdString(error), TMsgDlgType::mtError, mbOK);
    });
  }
}

// May be called again for the same window: only actions it lacks are added, which is how the
// commands of a package loaded later reach windows that are open already.
void TIdeHost::ShareCommands(QWidget* window) {
  for (TAction* action : FActionList->Actions())
    if (!window->actions().contains(action)) window->addAction(action);
}

// The steps after Load also run when it fails; the null it then returns is what the command line's
// LoadPackages takes as the failure.
TLoadedPackage* TIdeHost::LoadPackage(const std::string& path, std::string& error) {
  TLoadedPackage* package = FPackages.Load(path, error, FActionList);
  // The experts' commands work in every host window too.
  ShareCommands(FMainWindow.get());
  for (const auto& window : FEditWindows) ShareCommands(window.get());
  if (FProjectManager) ShareCommands(FProjectManager);
  FActionList->Update();
  return package;
}

// The destructor calls UnloadAll again, so that must also work with nothing left to unload.
void TIdeHost::UnloadPackages() { FPackages.UnloadAll(); }

// Pixels that equal the transparent colour exactly are masked out; a slightly different shade
// stays visible. The result is the image's position in FImages, the first being 0, so removing an
// image would shift the numbers already handed out.
int TIdeHost::AddImage(const QImage& bitmap, const QColor& transparent) {
  if (bitmap.isNull()) return -1;
  QPixmap pixmap = QPixmap::fromImage(bitmap);
  pixmap.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
  FImages.emplace_back(pixmap);
  return static_cast<int>(FImages.size()) - 1;
}

QIcon TIdeHost::Image(int index) const {
  if (index < 0 || index >= static_cast<int>(FImages.size())) return QIcon();
  return FImages[static_cast<std::size_t>(index)];
}

TEditWindow* TIdeHost::EditWindow(int index) const {
  if (index < 0 || index >= EditWindowCount()) return nullptr;
  return FEditWindows[static_cast<std::size_t>(index)].get();
}

TEditWindow* TIdeHost::NewEditWindow() {
  // The count is taken before the window is stored, so the first window gets 0, the index
  // EditWindow finds it under.
  auto window = std::make_unique<TEditWindow>(EditWindowCount());
  window->OnBufferActivated = [this](TEditBuffer* buffer) { BufferActivated(buffer); };
  window->OnCloseQuery = [this](TEditBuffer* buffer) { return MayCloseBuffer(buffer); };
  ShareCommands(window.get());
  FEditWindows.push_back(std::move(window));
  return FEditWindows.back().get();
}

// The path is made absolute first, so "a.cpp" and its full path find the same buffer and a file is
// not loaded twice. Symbolic links are not resolved: a link and its target count as two files.
TEditBuffer* TIdeHost::OpenFile(const std::string& fileName, std::string& error) {
  const std::string fullName = QFileInfo(QString::fromStdString(fileName)).absoluteFilePath().toStdString();
  for (const auto& window : FEditWindows)
    if (TEditBuffer* open = window->FindBuffer(fullName)) {
      BufferActivated(open);
      window->Tabs->setCurrentWidget(open);
      return open;
    }
  auto buffer = std::make_unique<TEditBuffer>();
  // Loads before a window is chosen or made, so a file that cannot be read leaves no empty window
  // behind; the unique_ptr frees the buffer.
  if (!buffer->LoadFile(fullName, error)) return nullptr;
  TEditWindow* window = FEditWindows.empty() ? NewEditWindow() : FEditWindows.front().get();
  TEditBuffer* opened = buffer.release();
  window->AddBuffer(opened);
  // Runs however the buffer comes to be destroyed, so the code that closes it need not keep the
  // Reopen list. The name is captured because the buffer can no longer be asked for it. Erasing
  // first keeps a path in the list once, with the newest in front; an eleventh file pushes out the
  // oldest.
  connect(opened, &QObject::destroyed, this, [this, fullName] {
    std::erase(FClosedFiles, fullName);
    FClosedFiles.insert(FClosedFiles.begin(), fullName);
    if (FClosedFiles.size() > 10) FClosedFiles.pop_back();
  });
  BufferActivated(opened);
  // Has to follow AddBuffer, as it reaches the buffers through the windows' tabs.
  ApplyEditorOptions();
  window->show();
  return opened;
}

// With an external editor set, true means only that the start is queued; if it fails later,
// StartPendingExternalOpen shows the reason itself, as error can no longer reach the caller.
bool TIdeHost::OpenSource(const std::string& fileName, std::string& error) {
  const TExternalEditor editor = ReadExternalEditor();
  if (editor.Program.empty()) return OpenFile(fileName, error) != nullptr;
  std::vector<std::string> arguments;
  // Splits the arguments here to report a malformed setting while the caller can still be told.
  if (!SplitArguments(editor.Arguments, arguments, error)) return false;
  // One start per command: an open waiting from this command starts first.
  StartPendingExternalOpen();
  const std::string fullName = QFileInfo(QString::fromStdString(fileName)).absoluteFilePath().toStdString();
  FPendingExternal = TPendingExternalOpen{fullName};
  // A delay of 0 runs this once control is back in the event loop, which leaves the caller time to
  // set the position through the editor services.
  QTimer::singleShot(0, this, [this] { StartPendingExternalOpen(); });
  return true;
}

// Whoever comes first, a timer or the next OpenSource, takes the waiting open. With files A and B
// opened in a row, the second OpenSource starts A, the first timer starts B, and the second timer
// finds nothing.
void TIdeHost::StartPendingExternalOpen() {
  if (!FPendingExternal) return;
  const TPendingExternalOpen open = *FPendingExternal;
  // Cleared before the start, because the error message below can let events run, and another
  // timer would then start the same file again.
  FPendingExternal.reset();
  const bool placed = open.Moved && open.Shown;
  std::string error;
  if (!OpenInExternalEditor(ReadExternalEditor(), open.FileName, placed ? open.Line : 1,
                            placed ? open.Column : 1, error))
    MessageDlg(QString::fromStdString(error), TMsgDlgType::mtError, mbOK, FMainWindow.get());
}

// Reads the settings afresh and sets them on every open buffer, so it serves both a change of the
// options and a newly opened file.
void TIdeHost::ApplyEditorOptions() {
  const TIdeSettings settings = ReadHostIdeSettings();
  QFont font(QString::fromStdString(settings.EditorFont));
  // Makes Qt look for a fixed-width font when the one named in the settings is not installed.
  font.setStyleHint(QFont::Monospace);
  for (const auto& window : FEditWindows)
    for (int i = 0; i < window->Tabs->count(); ++i) {
      // The cast is unchecked, so the tabs may hold nothing but TEditBuffer widgets.
      auto* buffer = static_cast<TEditBuffer*>(window->Tabs->widget(i));
      buffer->setTabWidth(settings.TabStops);
      // QScintilla ignores the editor's own font while a lexer is set, so the font has to go to
      // the lexer then.
      if (QsciLexer* lexer = buffer->lexer())
        lexer->setFont(font);
      else
        buffer->setFont(font);
    }
}

void TIdeHost::ShowBuffer(TEditBuffer* buffer) {
  for (const auto& window : FEditWindows)
    if (window->Tabs->indexOf(buffer) >= 0) window->ShowBuffer(buffer);
}

// OpenFile calls this itself, so FTopBuffer is the opened file by the time it returns; the
// commands' enabled state follows when idle.
void TIdeHost::BufferActivated(TEditBuffer* buffer) {
  FTopBuffer = buffer;
  FActionList->UpdateWhenIdle();
}

void TIdeHost::FileOpenExecute() {
  QFileDialog dialog(FMainWindow.get(), "Open");
  dialog.setObjectName("OpenDialog");
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters({"C++Builder files (*.cpp *.c *.h *.hpp *.pas *.bpr *.bpk *.bpg *.dfm)",
                         "All files (*)"});
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  for (const QString& file : dialog.selectedFiles()) {
    // The first file that fails ends the loop: of three chosen files with the second failing, the
    // third is not tried.
    if (!OpenAnyFile(file.toStdString())) return;
  }
}

// Offers the selected text as the text to find; an empty text ends it like a cancel. The search
// takes the text literally, ignores case and matches inside words, so "form" finds "Form1".
void TIdeHost::SearchFindExecute() {
  if (!FTopBuffer) return;
  QInputDialog dialog(FMainWindow.get());
  dialog.setObjectName("FindDialog");
  dialog.setWindowTitle("Find Text");
  dialog.setLabelText("&Text to find:");
  dialog.setTextValue(FTopBuffer->selectedText());
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.textValue().isEmpty()) return;
  // From the caret on, wrapping at the end, as the IDE's search does.
  if (!FTopBuffer->findFirst(dialog.textValue(), false, false, false, true))
    MessageDlg(QString("Search string '%1' not found").arg(dialog.textValue()), TMsgDlgType::mtInformation,
               mbOK, FMainWindow.get());
}

void TIdeHost::FileSaveExecute() {
  if (!FTopBuffer) return;
  std::string error;
  if (!FTopBuffer->SaveFile(error))
    MessageDlg(QString::fromStdString(error), TMsgDlgType::mtError, mbOK, FMainWindow.get());
}

void TIdeHost::FileCloseExecute() {
  // A No from MayCloseBuffer leaves the buffer, its tab and FTopBuffer as they were.
  if (!FTopBuffer || !MayCloseBuffer(FTopBuffer)) return;
  for (const auto& window : FEditWindows)
    if (window->Tabs->indexOf(FTopBuffer) >= 0) {
      window->CloseBuffer(FTopBuffer);
      break;
    }
  // The closed buffer must not stay the top one, so a new one is picked from the windows' current
  // tabs. The loop does not stop at the first: with tabs in windows 0 and 1, the one in window 1
  // wins. With no editor left it stays null, which turns off the commands that need a buffer at
  // their next update.
  FTopBuffer = nullptr;
  for (const auto& window : FEditWindows)
    if (TEditBuffer* current = window->CurrentBuffer()) FTopBuffer = current;
}
