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
#include "ImageLists.h"
#include "ShowProgress.h"
#include "SimpleProgressForm.h"
#include "ToolsApi.h"
#include "WindowMessageSink.h"
#include "WorkerSlot.h"

void TBCBTarnwickForm::CreateCommands() {
  ActionList1 = new TActionList(this);
  ActionList1->setObjectName("ActionList1");
  for (const TCommandSpec& command : CommandTable()) {
    TAction* action = ActionList1->Add(command.Name, command.Caption, command.Category);
    action->SetHint(command.Hint);
    action->ImageIndex = command.Image;
    if (command.Image >= 0) action->setIcon(CommandImage(command.Image));
    action->setShortcut(command.Shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(command.Checkable);
    action->setChecked(command.Checked);
    addAction(action);  // shortcuts work wherever the focus is in the window
  }
  // Hidden until a file manager is set.
  Action("RunFileManager")->setVisible(false);
}

void TBCBTarnwickForm::CreateToolBars() {
  auto addCommands = [this](QToolBar* bar, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (*name == '|')
        bar->addSeparator();
      else
        bar->addAction(Action(name));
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
  ComboBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  ToolBar1->addWidget(ComboBox1);
  addCommands(ToolBar1, {"SelDirAction", "GoUpperDirAction", "RefresAction", "|", "OpenAction",
                         "|", "OpenFileAction", "|", "AddModuleAction", "CopyIncludeHFileAction",
                         "|", "FindAction", "FindInFilesAction", "|", "CopyAction", "|", "|",
                         "TogleCppHAction", "ViewFormAction", "|", "AdInCurrentAction", "|",
                         "BCBHelpAction", "CurrWordHelpAction", "MSDNHelpAction"});
  addToolBarBreak();
  ToolBar2 = addToolBar("ToolBar2");
  ToolBar2->setObjectName("ToolBar2");
  ToolBar2->setIconSize(QSize(16, 16));
  ToolBar2->setMovable(false);
  addCommands(ToolBar2, {"FindFolderAction", "|"});
  ComboBox2 = new TDropDownComboBox;
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2->setFixedWidth(148);
  ComboBox2->setToolTip("Filename mask");
  ComboBox2->setMaxVisibleItems(16);
  ComboBox2->setContextMenuPolicy(Qt::CustomContextMenu);
  ToolBar2->addWidget(ComboBox2);
  addCommands(ToolBar2, {"FileNameFilterAction", "|", "IncludePGAction", "IncludeProjectsAction",
                         "IncludeBPKAction", "IncludeCppAction", "IncludeHeaderAction",
                         "IncludeDelphiAction", "|", "BookMarksAction"});
  ComboBox3 = new QComboBox;
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->setFixedWidth(278);
  ComboBox3->setToolTip("Current bookmarks");
  ComboBox3->setMaxVisibleItems(16);
  ComboBox3->setEnabled(false);  // the bookmark list fills and enables it
  ToolBar2->addWidget(ComboBox3);
}

void TBCBTarnwickForm::CreateMenus() {
  auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (*name == '|')
        menu->addSeparator();
      else
        menu->addAction(Action(name));
    }
  };
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  fill(bar->addMenu("Projects"),
       {"AdInCurrentAction", "|", "OpenAction", "OpenFileAction", "|", "EditProjectAction", "|",
        "AddModuleAction", "CopyIncludeHFileAction", "|", "AddToIncludeAction", "AddToLibAction"});
  fill(bar->addMenu("View"), {"RefresAction", "AddNewRootAction", "|", "CopyAction", "|",
                              "TogleCppHAction", "|", "ViewFormAction", "|", "AddBookmarkAction",
                              "BookMarksAction", "|", "HideAction"});
  QMenu* search = bar->addMenu("Search");
  fill(search, {"FindAction", "FindFolderAction", "FindNextAction", "|"});
  fill(search->addMenu("Find in files"),
       {"FindInFilesAction", "NextFoundAction", "PreviousFoundAction", "|", "ClearFoundAction"});
  QMenu* filter = search->addMenu("Files Filter");
  fill(filter, {"IncludePGAction", "IncludeProjectsAction", "IncludeBPKAction",
                "IncludeCppAction", "IncludeHeaderAction", "IncludeDelphiAction", "|"});
  // The menu shows the mask command under its own caption and hint.
  QAction* maskItem = new QAction("Filename mask", filter);
  maskItem->setCheckable(true);
  maskItem->setStatusTip("Use filename mask in the folders tree");
  maskItem->setToolTip("Filename mask");
  TAction* mask = Action("FileNameFilterAction");
  connect(maskItem, &QAction::triggered, mask, [mask] { mask->Execute(); });
  auto mirror = [maskItem, mask] {
    maskItem->setEnabled(mask->isEnabled());
    maskItem->setChecked(mask->isChecked());
  };
  connect(mask, &QAction::changed, maskItem, mirror);
  filter->addAction(maskItem);
  fill(bar->addMenu("Service"),
       {"SelDirAction", "GoUpperDirAction", "RunFileManager", "|", "MarkReadOnlyAction",
        "UnmarkReadOnlyAction", "|", "StatAction", "|", "HideTreeAction", "HideEditViewAction",
        "|", "StayOnTopAction", "|", "IDEShortCutAction"});
  QMenu* help = bar->addMenu("Help");
  // Their behaviour comes with the help subsystem: shown, disabled.
  auto later = [help](const char* caption) { help->addAction(caption)->setEnabled(false); };
  later("Expert's Help");
  help->addSeparator();
  fill(help, {"BCBHelpAction", "|", "CurrWordHelpAction", "MSDNHelpAction", "|"});
  later("About BCB Tarnwick Expert...");
  later("Expert's home page");

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  fill(PopupMenu1, {"RefresAction", "AddNewRootAction", "RunFileManager", "|", "OpenAction",
                    "OpenFileAction", "AddModuleAction", "CopyIncludeHFileAction",
                    "AddToIncludeAction", "AddToLibAction", "|", "TogleCppHAction", "|",
                    "ViewFormAction", "|", "FindFolderAction", "FindNextAction",
                    "FileNameFilterAction", "|", "StatAction", "|", "MarkReadOnlyAction",
                    "UnmarkReadOnlyAction", "|", "HideEditViewAction"});
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  fill(PopupMenu2, {"HideAction", "|", "CurrWordHelpAction", "MSDNHelpAction", "|",
                    "TogleCppHAction", "|", "ViewFormAction", "|", "EditProjectAction",
                    "SaveChangesAction", "|", "AddModuleAction", "CopyIncludeHFileAction", "|",
                    "AddBookmarkAction", "BookMarksAction", "|", "HideTreeAction"});
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  fill(PopupMenu3, {"NextFoundAction", "PreviousFoundAction", "|", "ClearFoundAction"});

  // Every context popup goes through the suppression while a worker runs.
  auto popupOn = [this](QWidget* widget, QMenu* menu) {
    connect(widget, &QWidget::customContextMenuRequested, this, [this, widget, menu](QPoint at) {
      bool suppress = false;
      ContextPopupSuppressed(widget, suppress);
      if (!suppress && menu) menu->popup(widget->mapToGlobal(at));
    });
  };
  popupOn(TreeView1, PopupMenu1);
  popupOn(ListView1, PopupMenu3);
  popupOn(ComboBox1, nullptr);
  popupOn(ComboBox2, nullptr);
}

void TBCBTarnwickForm::ContextPopupSuppressed(QObject*, bool& suppress) {
  suppress = Busy || FindRunning;
}

void TBCBTarnwickForm::BindEnablingRules() {
  // The tree may only change while no worker reads it, and until a late worker has ended.
  auto treeIdle = [this] { return !Busy && !FindRunning && !WorkerRunning(); };
  auto set = [this](const char* name, std::function<bool()> rule) {
    Action(name)->OnUpdate = std::move(rule);
  };
  for (const TCommandSpec& command : CommandTable())
    if (CommandNotYetBuilt(command.Name)) set(command.Name, [] { return false; });

  set("AdInCurrentAction", [this] { return !Busy && IdeServicesAvailable(); });
  set("SelDirAction", treeIdle);
  set("CopyAction", [this] { return Viewer && Viewer->SelAvail(); });
  for (const TKindCommand& kind : KindCommands) set(kind.Name, treeIdle);
  set("RefresAction", treeIdle);
  set("FileNameFilterAction",
      [this, treeIdle] { return treeIdle() && !ComboBox2->currentText().isEmpty(); });
  set("AddNewRootAction", [this, treeIdle] {
    QTreeWidgetItem* item = SelectedItem();
    return treeIdle() && item && KindOf(item) == fkFolder;
  });
  set("ViewFormAction", [this] {
    QTreeWidgetItem* item = SelectedItem();
    if (Busy || !item) return false;
    const int image = NodeOf(item)->ImageIndex;
    return image == imgCppSourceWithForm || image == imgPascalSourceWithForm;
  });
  set("FindAction", [this] { return Viewer && Viewer->HasText(); });
  set("FindNextAction", [this] {
    if (FindNextInTree) return !Busy && !FolderFindText.empty();
    return Action("FindAction")->isEnabled() && !SearchText.empty();
  });
  set("FindInFilesAction", [this, treeIdle] { return treeIdle() && TreeView1->topLevelItemCount() > 0; });
  set("NextFoundAction", [this] { return FoundRowCanStep(1); });
  set("PreviousFoundAction", [this] { return FoundRowCanStep(-1); });
  set("ClearFoundAction", [this] { return ListView1->topLevelItemCount() > 0; });
  set("HideTreeAction", [this] { return !Action("HideEditViewAction")->isChecked(); });
  set("HideEditViewAction", [this] { return !Action("HideTreeAction")->isChecked(); });
  set("GoUpperDirAction", [this, treeIdle] { return treeIdle() && !GetUpperDir(StartFolder).empty(); });
  ActionList1->AfterUpdate = [this] { UpdateSharedShortcut(); };
}

void TBCBTarnwickForm::UpdateSharedShortcut() {
  // Qt runs no action for an ambiguous shortcut: the first enabled of the three commands that
  // share Ctrl+Shift+F holds the key.
  const QKeySequence key("Ctrl+Shift+F");
  bool taken = false;
  for (const char* name : {"ViewFormAction", "FindFolderAction", "RunFileManager"}) {
    TAction* action = Action(name);
    const bool holds = !taken && action->isEnabled() && action->isVisible();
    action->setShortcut(holds ? key : QKeySequence());
    taken = taken || holds;
  }
}

void TBCBTarnwickForm::BindHandlers() {
  auto on = [this](const char* name, std::function<void()> handler) {
    Action(name)->OnExecute = [this, handler = std::move(handler)] { Guarded(handler); };
  };
  on("AdInCurrentAction", [this] { ToggleAddInCurrent(); });
  on("StayOnTopAction", [this] { ApplyStayOnTop(); });
  on("HideTreeAction", [this] { ToggleHideTree(); });
  on("HideEditViewAction", [this] { ShowFileView(!Action("HideEditViewAction")->isChecked()); });
  on("CopyAction", [this] { Viewer->CopyToClipboard(); });
  for (const TKindCommand& kind : KindCommands) on(kind.Name, [this] { ApplyKindFilter(); });
  on("FileNameFilterAction", [this] { ApplyFileMask(); });
  on("SelDirAction", [this] { SelDirActionExecute(); });
  on("FindAction", [this] { FindActionExecute(); });
  on("ViewFormAction", [this] { ViewModuleForm(SelectedItem()); });
  on("FindNextAction", [this] { FindNextActionExecute(); });
  on("FindInFilesAction", [this] { FindInFilesActionExecute(); });
  on("NextFoundAction", [this] { StepFoundRow(1); });
  on("PreviousFoundAction", [this] { StepFoundRow(-1); });
  on("ClearFoundAction", [this] { ClearFoundActionExecute(); });
  on("GoUpperDirAction", [this] { GoUpperDirActionExecute(); });
  on("AddNewRootAction", [this] { AddNewRootActionExecute(); });
  on("RefresAction", [this] { RefresActionExecute(); });

  connect(TreeView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { Guarded([&] { TreeView1Change(current); }); });
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
          [this] { Guarded([this] { TreeView1DblClick(); }); });
  connect(TreeView1, &QTreeWidget::itemExpanded, this,
          [](QTreeWidgetItem* item) { item->setIcon(0, TreeImage(imgFolderOpen)); });
  connect(TreeView1, &QTreeWidget::itemCollapsed, this,
          [](QTreeWidgetItem* item) { item->setIcon(0, TreeImage(imgFolderClosed)); });
  connect(ListView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { Guarded([&] { ListView2SelectItem(current); }); });
  connect(ListView1->header(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column == 0) Guarded([this] { ReshortenFoundPaths(); });
  });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { Guarded([&] { ComboBox1Change(index); }); });
  auto* maskBox = static_cast<TDropDownComboBox*>(ComboBox2);
  connect(maskBox->lineEdit(), &QLineEdit::textEdited, this,
          [this] { Guarded([this] { ComboBox2KeyPress(); }); });
  connect(maskBox, &TDropDownComboBox::DroppedDown, this,
          [this] { Guarded([this] { ComboBox2DropDown(); }); });
  // Closing the list forgets the drop at once; but the list closes before it reports its pick,
  // so a pick that comes right after the close still counts.
  connect(maskBox, &TDropDownComboBox::ClosedUp, this, [this] {
    FMaskListJustClosed = MaskListDropped;
    MaskListDropped = false;
    QTimer::singleShot(0, this, [this] { FMaskListJustClosed = false; });
  });
  connect(maskBox, &QComboBox::textActivated, this,
          [this] { Guarded([this] { ComboBox2Change(); }); });

  // Keys the window handles before its controls.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] { EscapePressed(); });
  auto* popupKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  popupKey->setContext(Qt::WindowShortcut);
  connect(popupKey, &QShortcut::activated, this, [this] { PopupForActiveControl(); });
}

void TBCBTarnwickForm::ToggleAddInCurrent() {
  TAction* action = Action("AdInCurrentAction");
  if (action->isChecked()) {
    action->setText("Add in current group ON");
    action->SetHint("Add in current group switched ON|Add mode - in current projrect group");
  } else {
    action->setText("Add in current group OFF");
    action->SetHint("Add in current group switched OFF|Add mode - in new projrect group");
  }
}

void TBCBTarnwickForm::ApplyStayOnTop() {
  const bool onTop = Action("StayOnTopAction")->isChecked();
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
  const QRect bounds = geometry();
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  setGeometry(bounds);  // changing the flag re-creates the window: keep its place and size
  if (visible) show();
}

void TBCBTarnwickForm::ToggleHideTree() {
  const bool hide = Action("HideTreeAction")->isChecked();
  Panel1->setVisible(!hide);
}

bool TBCBTarnwickForm::FileViewShown() const { return !Panel2->isHidden(); }

void TBCBTarnwickForm::ShowFileView(bool show) {
  if (FileViewShown() == show) return;
  if (!show) {
    SavedTreeWidth = Panel1->width();
    Panel2->hide();  // Panel1 then fills the splitter
  } else {
    Panel2->show();
    const int total = Splitter1->width();
    Splitter1->setSizes({SavedTreeWidth, std::max(1, total - SavedTreeWidth - Splitter1->handleWidth())});
  }
}

void TBCBTarnwickForm::EscapePressed() {
  // While a progress window is up, Esc is its Cancel, never the window's close.
  if (TSimpleProgressForm* progress = ProgressForm(); progress && progress->isVisible())
    progress->Button1->click();
  else
    close();
}

void TBCBTarnwickForm::PopupForActiveControl() {
  QWidget* control = focusWidget();
  while (control && control != this && control->contextMenuPolicy() != Qt::CustomContextMenu)
    control = control->parentWidget();
  if (control && control != this) emit control->customContextMenuRequested(QPoint(10, 10));
}

bool TBCBTarnwickForm::event(QEvent* event) {
  if (auto* message = dynamic_cast<TWorkerMessageEvent*>(event)) {
    Guarded([&] { HandleAddTreeNode(*message); });
    return true;
  }
  if (event->type() == QEvent::StatusTip) {
    TApplicationHint::Set(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}
