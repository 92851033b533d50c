// The main window's command table: the actions, menus and tool bars, the enabling rules, and
// the commands that act on the window itself (stay on top, hiding the tree or the file view).
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "ApplicationHint.h"
#include "BCBTarnwickForm.h"
#include "CommandTable.h"
#include "DropDownComboBox.h"
#include "ExternalEditor.h"
#include "ImageLists.h"
#include "ListEscapeFilter.h"
#include "ShowProgress.h"
#include "SimpleProgressForm.h"
#include "ToolsApi.h"
#include "WindowMessageSink.h"
#include "WorkerSlot.h"

using C = TCommandId;

namespace {

// A menu item that runs a command but shows a hint of its own (and, when given, a caption of
// its own): it mirrors the command's state, and its shortcut acts only inside its menu, so the
// command keeps the window's.
QAction* AddItemWithOwnHint(QMenu* menu, TAction* command, const QString& hint,
                            const QString& caption = QString()) {
  // An empty caption means the item borrows the command's text now and follows it later; a given
  // caption is fixed for good. The menu is the parent, so the item goes when the menu goes.
  auto* item = new QAction(caption.isEmpty() ? command->text() : caption, menu);
  // A hint carries two texts split by a bar: "Hide tree|Hide files tree view" gives the tooltip
  // "Hide tree" and the status line "Hide files tree view".
  item->setToolTip(GetShortHint(hint));
  item->setStatusTip(GetLongHint(hint));
  item->setCheckable(command->isCheckable());
  item->setIcon(command->icon());
  item->setShortcut(command->shortcut());
  item->setShortcutContext(Qt::WidgetShortcut);
  // The click is handed to the command, so the item needs no enabling rule or handler of its own.
  // The command is also the context object, which ends the connection if the command is destroyed
  // first.
  QObject::connect(item, &QAction::triggered, command, [command] { command->Execute(); });
  // Copies text, enabled, checked and visible state from the command. The hint is left out on
  // purpose, as it is the reason this item exists; "own" is captured by value because the lambda
  // outlives this call.
  const auto mirror = [item, command, own = !caption.isEmpty()] {
    if (!own) item->setText(command->text());
    item->setEnabled(command->isEnabled());
    item->setChecked(command->isChecked());
    item->setVisible(command->isVisible());
  };
  // QAction::changed tells only of later changes, so the first copy is made by hand.
  mirror();
  // The item is the context object: once its menu deletes it, the mirror is no longer called with
  // a dead pointer.
  QObject::connect(command, &QAction::changed, item, mirror);
  menu->addAction(item);
  return item;
}

}  // namespace

// Makes one TAction for each row of the command table, with its look, shortcut and check state but
// no behaviour; BindCommands adds the rules and handlers. It has to run before the tool bars, the
// menus and BindCommands, which all fetch their actions through Action(id).
void TBCBTarnwickForm::CreateCommands() {
  ActionList1 = new TActionList(this);
  ActionList1->setObjectName("ActionList1");
  FActions.clear();
  for (const TCommandRow& command : CommandTable()) {
    TAction* action = ActionList1->Add(command.Name, command.Caption, command.Category);
    action->SetHint(command.Hint);
    action->ImageIndex = command.Image;
    // A negative image index means the command has no icon; the index itself is stored either way.
    if (command.Image >= 0) action->setIcon(CommandImage(command.Image));
    action->setShortcut(command.ShortcutSequence());
    action->setShortcutContext(Qt::WindowShortcut);
    // TCheck has three cases: None makes a plain command, Checked a checkable one that starts
    // checked, and anything else a checkable one that starts unchecked. setCheckable comes first
    // because Qt ignores setChecked on an action that is not checkable.
    action->setCheckable(command.Check != TCheck::None);
    action->setChecked(command.Check == TCheck::Checked);
    addAction(action);  // shortcuts work wherever the focus is in the window
    FActions.push_back(action);
  }
  // Shown while a file manager can run (the settings may set one).
  Action(TCommandId::RunFileManager)->setVisible(FileManagerAvailable());
}

// Builds two rows of tool bars from lists of command ids and creates the three combo boxes between
// the buttons. CreateMenus and ConnectControls use these boxes, so this runs before both.
void TBCBTarnwickForm::CreateToolBars() {
  auto addCommands = [this](QToolBar* bar, std::initializer_list<TCommandId> ids) {
    for (TCommandId id : ids) {
      // Separator travels in the same list as the ids but has no action behind it, so it is tested
      // before Action(id) is asked.
      if (id == Separator)
        bar->addSeparator();
      else
        bar->addAction(Action(id));
    }
  };
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setMovable(false);
  ComboBox1 = new QComboBox;
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(false);
  ComboBox1->setFixedWidth(241);
  ComboBox1->setToolTip("Start Folder");
  ComboBox1->setMaxVisibleItems(16);
  // With this policy Qt sends a signal in place of a context menu event, which CreateMenus
  // answers. PopupForActiveControl also looks for this very policy.
  ComboBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  ToolBar1->addWidget(ComboBox1);
  addCommands(ToolBar1, {C::SelDirAction, C::GoUpperDirAction, C::RefresAction, Separator, C::OpenAction,
                         Separator, C::OpenFileAction, Separator, C::AddModuleAction, C::CopyIncludeHFileAction,
                         Separator, C::FindAction, C::FindInFilesAction, Separator, C::CopyAction, Separator, Separator,
                         C::TogleCppHAction, C::ViewFormAction, Separator, C::AdInCurrentAction, Separator,
                         C::BCBHelpAction, C::CurrWordHelpAction, C::MSDNHelpAction});
  // The break puts the next bar on a row of its own.
  addToolBarBreak();
  ToolBar2 = addToolBar("ToolBar2");
  ToolBar2->setObjectName("ToolBar2");
  ToolBar2->setIconSize(QSize(16, 16));
  ToolBar2->setMovable(false);
  addCommands(ToolBar2, {C::FindFolderAction, Separator});
  // ConnectControls casts ComboBox2 back to TDropDownComboBox for its drop and close signals, so
  // the object made here has to stay of that class.
  ComboBox2 = new TDropDownComboBox;
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setEditable(true);
  // Without this Qt would add the typed text to the list by itself on Enter.
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2->setFixedWidth(148);
  ComboBox2->setToolTip("Filename mask");
  ComboBox2->setMaxVisibleItems(16);
  ComboBox2->setContextMenuPolicy(Qt::CustomContextMenu);
  ToolBar2->addWidget(ComboBox2);
  addCommands(ToolBar2, {C::FileNameFilterAction, Separator, C::IncludePGAction, C::IncludeProjectsAction,
                         C::IncludeBPKAction, C::IncludeCppAction, C::IncludeHeaderAction,
                         C::IncludeDelphiAction, Separator, C::BookMarksAction});
  ComboBox3 = new QComboBox;
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->setFixedWidth(278);
  ComboBox3->setToolTip("Current bookmarks");
  ComboBox3->setMaxVisibleItems(16);
  ComboBox3->setEnabled(false);  // the bookmark list fills and enables it
  ToolBar2->addWidget(ComboBox3);
}

// Fills the menu bar and the three context menus. A command placed in several menus and on a tool
// bar is the same TAction each time, so one change of its state shows everywhere; only the items
// from AddItemWithOwnHint are separate objects that copy it.
void TBCBTarnwickForm::CreateMenus() {
  auto fill = [this](QMenu* menu, std::initializer_list<TCommandId> ids) {
    for (TCommandId id : ids) {
      if (id == Separator)
        menu->addSeparator();
      else
        menu->addAction(Action(id));
    }
  };
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  fill(bar->addMenu("Projects"),
       {C::AdInCurrentAction, Separator, C::OpenAction, C::OpenFileAction, Separator, C::EditProjectAction, Separator,
        C::AddModuleAction, C::CopyIncludeHFileAction, Separator, C::AddToIncludeAction, C::AddToLibAction});
  fill(bar->addMenu("View"), {C::RefresAction, C::AddNewRootAction, Separator, C::CopyAction, Separator,
                              C::TogleCppHAction, Separator, C::ViewFormAction, Separator, C::AddBookmarkAction,
                              C::BookMarksAction, Separator, C::HideAction});
  QMenu* search = bar->addMenu("Search");
  fill(search, {C::FindAction, C::FindFolderAction, C::FindNextAction, Separator});
  fill(search->addMenu("Find in files"),
       {C::FindInFilesAction, C::NextFoundAction, C::PreviousFoundAction, Separator, C::ClearFoundAction});
  search->addSeparator();
  QMenu* filter = search->addMenu("Files Filter");
  fill(filter, {C::IncludePGAction, C::IncludeProjectsAction, C::IncludeBPKAction,
                C::IncludeCppAction, C::IncludeHeaderAction, C::IncludeDelphiAction, Separator});
  // The menu shows the mask command under its own caption and hint.
  AddItemWithOwnHint(filter, Action(C::FileNameFilterAction),
                     "Filename mask|Use filename mask in the folders tree", "Filename mask");
  QMenu* service = bar->addMenu("Service");
  fill(service, {C::SelDirAction, C::GoUpperDirAction, C::RunFileManager, Separator, C::MarkReadOnlyAction,
                 C::UnmarkReadOnlyAction, Separator, C::StatAction, Separator});
  AddItemWithOwnHint(service, Action(C::HideTreeAction), "Hide tree|Hide files tree view");
  fill(service, {C::HideEditViewAction, Separator, C::StayOnTopAction, Separator, C::IDEShortCutAction});
  fill(bar->addMenu("Help"), {C::ExpertsHelp1, Separator, C::BCBHelpAction, Separator, C::CurrWordHelpAction,
                              C::MSDNHelpAction, Separator, C::AboutBCBTarnwick1, C::ExpertWEBpage1});

  // The context menus hang on no menu bar; the window owns them as their parent.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  fill(PopupMenu1, {C::RefresAction, C::AddNewRootAction, C::RunFileManager, Separator, C::OpenAction,
                    C::OpenFileAction, C::AddModuleAction, C::CopyIncludeHFileAction,
                    C::AddToIncludeAction, C::AddToLibAction, Separator, C::TogleCppHAction, Separator,
                    C::ViewFormAction, Separator, C::FindFolderAction, C::FindNextAction,
                    C::FileNameFilterAction, Separator, C::StatAction, Separator, C::MarkReadOnlyAction,
                    C::UnmarkReadOnlyAction, Separator, C::HideEditViewAction});
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  fill(PopupMenu2, {C::HideAction, Separator, C::CurrWordHelpAction, C::MSDNHelpAction, Separator,
                    C::TogleCppHAction, Separator, C::ViewFormAction, Separator, C::EditProjectAction,
                    C::SaveChangesAction, Separator});
  // No caption is passed, so this item follows the command's text and differs from it only in its
  // hint.
  AddItemWithOwnHint(PopupMenu2, Action(C::AddModuleAction),
                     "Add module|Add current module into current active project");
  fill(PopupMenu2, {C::CopyIncludeHFileAction, Separator, C::AddBookmarkAction, C::BookMarksAction, Separator,
                    C::HideTreeAction});
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  fill(PopupMenu3, {C::NextFoundAction, C::PreviousFoundAction, Separator, C::ClearFoundAction});

  // Every context popup goes through the suppression while a worker runs.
  auto popupOn = [this](QWidget* widget, QMenu* menu) {
    // The mouse and PopupForActiveControl both end up in this signal, so the suppression holds for
    // both. The menu is asked for at screen coordinates, hence the mapping from the widget.
    connect(widget, &QWidget::customContextMenuRequested, this, [this, widget, menu](QPoint at) {
      bool suppress = false;
      ContextPopupSuppressed(widget, suppress);
      if (!suppress && menu) menu->popup(widget->mapToGlobal(at));
    });
  };
  popupOn(TreeView1, PopupMenu1);
  popupOn(ListView1, PopupMenu3);
  // A null menu makes the boxes take the request and show nothing.
  popupOn(ComboBox1, nullptr);
  popupOn(ComboBox2, nullptr);
}

// Overwrites the flag in both directions, so the caller's initial value does not matter. A folder
// scan or a running search is enough to hold the menus back, whichever widget asked.
void TBCBTarnwickForm::ContextPopupSuppressed(QObject*, bool& suppress) {
  suppress = Busy || FindRunning;
}

// Gives each command its pair of functions: when it is enabled and what it does. The rules are
// stored in the actions and run long after this call returns, which is why the local helper
// lambdas are captured by value and never by reference.
TCommandBinding TBCBTarnwickForm::CommandBinding(TCommandId id) {
  // The tree may only change while no worker reads it, and until a late worker has ended.
  auto treeIdle = [this] { return !Busy && !FindRunning && !WorkerRunning(); };
  auto always = [] { return true; };
  // No selection counts as no folder, so KindOf is not called with a null item.
  auto selectedFolder = [this] {
    QTreeWidgetItem* item = SelectedItem();
    return item && KindOf(item) == fkFolder;
  };
  // "Add path to \"Include\"" and "Add path to \"Lib\"" are enabled together.
  auto addPathEnabled = [this] { return !Busy && SelectedItem() && IdeServicesAvailable(); };
  switch (id) {
    case C::AdInCurrentAction:
      return {[this] { return !Busy && IdeServicesAvailable(); }, [this] { ToggleAddInCurrent(); }};
    case C::SelDirAction:
      return {treeIdle, [this] { SelDirActionExecute(); }};
    case C::CopyAction:
      // The rule tests Viewer and the handler does not: Execute counts on the rule having held.
      return {[this] { return Viewer && Viewer->SelAvail(); }, [this] { Viewer->CopyToClipboard(); }};
    case C::StayOnTopAction:
      return {always, [this] { ApplyStayOnTop(); }};
    case C::FindAction:
      return {[this] { return Viewer && Viewer->HasText(); }, [this] { FindActionExecute(); }};
    case C::FindNextAction:
      return {[this] {
                // "Find next" repeats whichever search came last: FindNextInTree chooses between
                // the folder search, which needs FolderFindText, and the search in the viewer's
                // text, which needs SearchText.
                if (FindNextInTree) return !Busy && !FolderFindText.empty();
                // Reads the enabled state FindAction was last given, so the viewer's conditions
                // are written in one place only.
                return Action(C::FindAction)->isEnabled() && !SearchText.empty();
              },
              [this] { FindNextActionExecute(); }};
    case C::IncludePGAction:
    case C::IncludeProjectsAction:
    case C::IncludeBPKAction:
    case C::IncludeCppAction:
    case C::IncludeHeaderAction:
    case C::IncludeDelphiAction:
      // One pair serves all six filter commands, and the handler is not told which of them ran.
      return {treeIdle, [this] { ApplyKindFilter(); }};
    case C::ViewFormAction:
      return {[this] {
                QTreeWidgetItem* item = SelectedItem();
                if (Busy || !item) return false;
                // The icon, not the file kind, tells that a source has a form. ViewModuleForm
                // tests the same two images again, so a new one has to be added in both places.
                const int image = NodeOf(item)->ImageIndex;
                return image == imgCppSourceWithForm || image == imgPascalSourceWithForm;
              },
              [this] { ViewModuleForm(SelectedItem()); }};
    case C::RefresAction:
      return {treeIdle, [this] { RefresActionExecute(); }};
    case C::FindInFilesAction:
      return {[this, treeIdle] { return treeIdle() && TreeView1->topLevelItemCount() > 0; },
              [this] { FindInFilesActionExecute(); }};
    case C::NextFoundAction:
      // The argument is the step in the list: 1 is the next found row, -1 the previous one. Rule
      // and handler must be given the same sign.
      return {[this] { return FoundRowCanStep(1); }, [this] { StepFoundRow(1); }};
    case C::PreviousFoundAction:
      return {[this] { return FoundRowCanStep(-1); }, [this] { StepFoundRow(-1); }};
    case C::ClearFoundAction:
      return {[this] { return FoundRowCount() > 0; },
              [this] { ClearFoundActionExecute(); }};
    case C::FileNameFilterAction:
      return {[this, treeIdle] { return treeIdle() && !ComboBox2->currentText().isEmpty(); },
              [this] { ApplyFileMask(); }};
    case C::AddNewRootAction:
      return {[treeIdle, selectedFolder] { return treeIdle() && selectedFolder(); },
              [this] { AddNewRootActionExecute(); }};
    case C::HideTreeAction:
      // Hiding the tree and hiding the file view exclude each other: while one is checked the
      // other is disabled, so these two commands cannot leave the window without both panes.
      return {[this] { return !Action(C::HideEditViewAction)->isChecked(); },
              [this] { ToggleHideTree(); }};
    case C::HideEditViewAction:
      // The action's check has already changed when the handler runs: checked means hidden, so the
      // value is turned round for ShowFileView.
      return {[this] { return !Action(C::HideTreeAction)->isChecked(); },
              [this] { ShowFileView(!Action(C::HideEditViewAction)->isChecked()); }};
    case C::TogleCppHAction:
      return {[this] { return TogleCppHActionUpdate(); }, [this] { TogleCppHActionExecute(); }};
    case C::BookMarksAction:
      return {always, [this] { BookMarksActionExecute(); }};
    case C::AddBookmarkAction:
      return {[this] { return !Busy && Viewer && Viewer->HasText(); },
              [this] { AddBookmarkActionExecute(); }};
    case C::GoUpperDirAction:
      // An empty upper folder means the start folder has nothing above it to go to.
      return {[this, treeIdle] { return treeIdle() && !GetUpperDir(StartFolder).empty(); },
              [this] { GoUpperDirActionExecute(); }};
    case C::StatAction:
      return {[this] { return !Busy && SelectedItem(); }, [this] { ShowFolderStatistic(); }};
    case C::FindFolderAction:
      return {[this] { return !Busy; }, [this] { FindFolderActionExecute(); }};
    case C::RunFileManager:
      return {[this] { return !Busy && SelectedItem(); }, [this] { RunFileManagerExecute(); }};
    case C::MarkReadOnlyAction:
      return {[this] { return !Busy && SelectedFileReadOnly() == false; },
              [this] { SetSelectedReadOnly(true); }};
    case C::UnmarkReadOnlyAction:
      return {[this] { return !Busy && SelectedFileReadOnly() == true; },
              [this] { SetSelectedReadOnly(false); }};
    case C::EditProjectAction:
      return {[this] { return !Busy && Viewer && !Viewer->ShownFileName.empty(); },
              [this] { EditProjectActionExecute(); }};
    case C::SaveChangesAction:
      return {[this] {
                // The order matters: EditProjectAction is enabled only with a Viewer that shows a
                // file, so the Viewer needs no null test of its own after it.
                return EditedNode && Action(C::EditProjectAction)->isEnabled() && Viewer->IsModified();
              },
              [this] { SaveChangesActionExecute(); }};
    case C::BCBHelpAction:
      return {always, [this] { BCBHelpActionExecute(); }};
    case C::CurrWordHelpAction:
      return {[this] { return CurrWordHelpActionUpdate(); }, [this] { KeywordHelp1Click(); }};
    case C::MSDNHelpAction:
      return {[this] { return MSDNHelpActionUpdate(); }, [this] { MSDNHelpActionExecute(); }};
    case C::ExpertsHelp1:
      return {always, [this] { ExpertsHelp1Click(); }};
    case C::AboutBCBTarnwick1:
      return {always, [this] { AboutBCBTarnwick1Click(); }};
    case C::ExpertWEBpage1:
      return {always, [this] { ExpertWEBpage1Click(); }};
    case C::IDEShortCutAction:
      return {always, [this] { IDEShortCutActionExecute(); }};
    case C::OpenAction:
      return {[this] {
                return !Busy && IdeServicesAvailable() && SelectedKindIn({fkProjectGroup, fkProject, fkPackage});
              },
              [this] { OpenActionExecute(); }};
    // Without a host these two open files in the external editor, while one is set.
    case C::OpenFileAction:
      return {[this] { return !Busy && SourceSelected() && (IdeServicesAvailable() || ExternalEditorSet()); },
              [this] { OpenFileActionExecute(); }};
    case C::HideAction:
      return {[this] {
                return IdeServicesAvailable() || (ExternalEditorSet() && Viewer && !Viewer->ShownFileName.empty());
              },
              [this] { HideActionExecute(); }};
    case C::AddModuleAction:
      return {[this] { return !Busy && IdeServicesAvailable() && SelectedKindIn({fkCppSource, fkPascalSource}); },
              [this] { AddModuleActionExecute(); }};
    case C::CopyIncludeHFileAction:
      return {[this] { return !Busy && SelectedKindIn({fkHeader}); }, [this] { CopyIncludeHFileActionExecute(); }};
    case C::AddToIncludeAction:
      // Both path commands share one handler, and the string tells it which path to extend.
      return {addPathEnabled, [this] { AddPathActionExecute("IncludePath"); }};
    case C::AddToLibAction:
      return {addPathEnabled, [this] { AddPathActionExecute("LibPath"); }};
    // Count only marks the end of the ids and is no command. The switch has no default label, so a
    // compiler that warns of unhandled enumerators can point to an id added without a case.
    case C::Count:
      break;
  }
  // An empty pair tells BindCommands that there is nothing to run.
  return {};
}

// Joins the actions made by CreateCommands with the pairs from CommandBinding. It goes through the
// same table, so no row is left without an update rule.
void TBCBTarnwickForm::BindCommands() {
  for (const TCommandRow& command : CommandTable()) {
    TAction* action = Action(command.Id);
    // A row that is not Built() gets the empty pair without CommandBinding being asked, even if a
    // case for it exists.
    TCommandBinding binding = command.Built() ? CommandBinding(command.Id) : TCommandBinding{};
    if (!binding.Enabled || !binding.Execute) {
      // A new QAction is enabled by default, so a command lacking either half needs a rule that
      // says no; its OnExecute stays unset.
      action->OnUpdate = [] { return false; };
      continue;
    }
    action->OnUpdate = std::move(binding.Enabled);
    // The handler is moved into the closure because the binding ends with this pass of the loop.
    // Guarded is put round it here, so the handlers in CommandBinding need no guard of their own.
    action->OnExecute = [this, handler = std::move(binding.Execute)] { Guarded(handler); };
  }
  // Both steps depend on more than one command's rule, so they hang on the list and not on a
  // single action: the shortcut is given out from the enabled states the rules have set.
  ActionList1->AfterUpdate = [this] {
    UpdateSharedShortcut();
    UpdateBookmarkBox();
  };
}

// The order of the ids is the order of priority. With a source that has a form selected,
// ViewFormAction takes the key and the other two lose it; with a folder selected and no scan
// running, ViewFormAction is disabled and FindFolderAction takes it.
void TBCBTarnwickForm::UpdateSharedShortcut() {
  // Qt runs no action for an ambiguous shortcut: the first enabled of the three commands that
  // share Ctrl+Shift+F holds the key.
  const QKeySequence key("Ctrl+Shift+F");
  bool taken = false;
  for (TCommandId id : {C::ViewFormAction, C::FindFolderAction, C::RunFileManager}) {
    TAction* action = Action(id);
    // An invisible action cannot hold the key, so a hidden file manager command does not keep it
    // from the others.
    const bool holds = !taken && action->isEnabled() && action->isVisible();
    // The losers are given an empty sequence rather than left alone; otherwise a former holder
    // would still claim the key and make it ambiguous.
    action->setShortcut(holds ? key : QKeySequence());
    taken = taken || holds;
  }
}

// Connects the controls' signals to the window's handlers, so the tree, the list and the boxes
// must exist by now. Handlers that do real work run inside Guarded.
void TBCBTarnwickForm::ConnectControls() {
  connect(TreeView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { Guarded([&] { TreeView1Change(current); }); });
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
          [this] { Guarded([this] { TreeView1DblClick(); }); });
  // These signals also come when code expands or collapses an item, so the folder's picture
  // follows in that case too.
  connect(TreeView1, &QTreeWidget::itemExpanded, this,
          [](QTreeWidgetItem* item) { ShowFolderImage(item, true); });
  connect(TreeView1, &QTreeWidget::itemCollapsed, this,
          [](QTreeWidgetItem* item) { ShowFolderImage(item, false); });
  // The connection is to the selection model the list has at this moment; a model set later would
  // not be heard. With no current row the handler gets -1.
  connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { Guarded([&] { ListView2SelectItem(current.row()); }); });
  connect(ListView1->header(), &QHeaderView::sectionResized, this, [this](int column) {
    // Only the width of the first column matters to the shortened paths; resizing another column
    // does no work.
    if (column == 0) Guarded([this] { ReshortenFoundPaths(); });
  });
  // activated comes only from the user's choice, unlike currentIndexChanged, so filling the box
  // from code does not start a change of folder.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { Guarded([&] { ComboBox1Change(index); }); });
  auto* maskBox = static_cast<TDropDownComboBox*>(ComboBox2);
  // textEdited reports typing only; a mask put in by code does not come through here.
  connect(maskBox->lineEdit(), &QLineEdit::textEdited, this,
          [this] { Guarded([this] { ComboBox2KeyPress(); }); });
  connect(maskBox->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Guarded([this] { ComboBox2EnterPressed(); }); });
  connect(maskBox, &TDropDownComboBox::DroppedDown, this,
          [this] { Guarded([this] { ComboBox2DropDown(); }); });
  // Closing the list forgets the drop at once; but the list closes before it reports its pick,
  // so a pick that comes right after the close still counts.
  connect(maskBox, &TDropDownComboBox::ClosedUp, this, [this] {
    // Example: a list open with MaskListDropped set closes on a click. The mark moves to
    // FMaskListJustClosed, the pick reported by the same click can still see it, and the timer
    // then clears it.
    FMaskListJustClosed = MaskListDropped;
    MaskListDropped = false;
    // A delay of zero means the next turn of the event loop, after the signals of the present
    // click. The window is the context object, so nothing fires once it is gone.
    QTimer::singleShot(0, this, [this] { FMaskListJustClosed = false; });
  });
  connect(maskBox, &QComboBox::textActivated, this,
          [this] { Guarded([this] { ComboBox2Change(); }); });

  // Keys the window handles before its controls, but for Esc in an open list.
  auto* lists = new TListEscapeFilter(this);
  // Esc is a shortcut of the whole window, so the boxes need this filter for an open list to get
  // the key first.
  lists->Watch(ComboBox1);
  lists->Watch(ComboBox2);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] { EscapePressed(); });
  auto* popupKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  popupKey->setContext(Qt::WindowShortcut);
  connect(popupKey, &QShortcut::activated, this, [this] { PopupForActiveControl(); });
}

// The check has already been switched when this runs, so caption and hint describe the new state.
void TBCBTarnwickForm::ToggleAddInCurrent() {
  TAction* action = Action(C::AdInCurrentAction);
  if (action->isChecked()) {
    action->setText("Add in current group ON");
    action->SetHint("Add in current group switched ON|Add mode - in current projrect group");
  } else {
    action->setText("Add in current group OFF");
    action->SetHint("Add in current group switched OFF|Add mode - in new projrect group");
  }
}

void TBCBTarnwickForm::ApplyStayOnTop() {
  const bool onTop = Action(C::StayOnTopAction)->isChecked();
  // Setting the flag re-creates the native window, so nothing is done when it already has the
  // wanted value.
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
  const QRect bounds = geometry();
  // Read before the flag changes, because setWindowFlag hides a visible window; one that was
  // hidden stays so.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  setGeometry(bounds);  // changing the flag re-creates the window: keep its place and size
  if (visible) show();
}

void TBCBTarnwickForm::ToggleHideTree() {
  const bool hide = Action(C::HideTreeAction)->isChecked();
  Panel1->setVisible(!hide);
}

// isHidden tells of an explicit hide only. isVisible would also be false while the whole window is
// not yet shown, and ShowFileView would then take the view for hidden.
bool TBCBTarnwickForm::FileViewShown() const { return !Panel2->isHidden(); }

void TBCBTarnwickForm::ShowFileView(bool show) {
  // Besides saving work this protects SavedTreeWidth: a second hide would store the width of a
  // tree that already fills the whole splitter.
  if (FileViewShown() == show) return;
  if (!show) {
    // Taken before the hide, while Panel1 still has its share of the splitter.
    SavedTreeWidth = Panel1->width();
    Panel2->hide();  // Panel1 then fills the splitter
  } else {
    // Shown first, as the splitter gives no room to a hidden pane.
    Panel2->show();
    const int total = Splitter1->width();
    // The file view gets what the tree and the handle leave: with a total of 1000, a saved width
    // of 300 and a handle of 5 that is 695. If the window has shrunk below the saved width the
    // result would be negative, and the lower bound of 1 keeps the pane from collapsing.
    Splitter1->setSizes({SavedTreeWidth, std::max(1, total - SavedTreeWidth - Splitter1->handleWidth())});
  }
}

void TBCBTarnwickForm::EscapePressed() {
  // An open list takes Esc itself (TListEscapeFilter); any other popup closes first, and only
  // an Esc with none open closes the window.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    return;
  }
  // While a progress window is up, Esc is its Cancel, never the window's close.
  if (TSimpleProgressForm* progress = ProgressForm(); progress && progress->isVisible())
    progress->Button1->click();
  else
    close();
}

// Opens the context menu from the keyboard. It climbs from the focused widget to the nearest one
// with the custom menu policy, so a child inside such a control still finds its menu.
void TBCBTarnwickForm::PopupForActiveControl() {
  QWidget* control = focusWidget();
  while (control && control != this && control->contextMenuPolicy() != Qt::CustomContextMenu)
    control = control->parentWidget();
  // Emitting the control's own signal takes the same path as a right click, suppression included.
  // Nothing happens if the climb ends at the window or finds no parent.
  if (control && control != this) emit control->customContextMenuRequested(QPoint(10, 10));
}

// Takes two kinds of event before QMainWindow sees them: the worker's messages, which are told
// apart by class, and status tips.
bool TBCBTarnwickForm::event(QEvent* event) {
  if (auto* message = dynamic_cast<TWorkerMessageEvent*>(event)) {
    Guarded([&] { HandleAddTreeNode(*message); });
    return true;
  }
  if (event->type() == QEvent::StatusTip) {
    // The base class would write the tip to the status bar itself; returning true leaves it to
    // TApplicationHint alone.
    TApplicationHint::Set(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}
