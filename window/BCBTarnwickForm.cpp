/*
 * Builds the main window, brings it up, and takes it down again. The constructor creates commands,
 * widgets and the tree's population; InitializeAndShow then adds the viewer, which needs the IDE
 * settings, shows the window and opens the first folder. Until that call Viewer is null. Closing
 * first settles any open edit and then runs the close steps, and FClosedSinceShown tells the
 * destructor whether they are still due. The destructor silences the widgets and waits for the
 * worker before it frees what either could still use.
 */
#include "BCBTarnwickForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <Qsci/qsciscintilla.h>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ApplicationHint.h"
#include "BookMarkList.h"
#include "BookmarkCombo.h"
#include "DFMView.h"
#include "DialogRunner.h"
#include "DisplayText.h"
#include "ExternalEditor.h"
#include "FoundModel.h"
#include "IdeInstall.h"
#include "ImageLists.h"
#include "QtTreeItems.h"
#include "MappedViewGuard.h"
#include "ShowProgress.h"
#include "TreeItemDelegate.h"
#include "ViewerBookmarks.h"
#include "WindowMessageSink.h"
#include "WorkerSlot.h"

TBCBTarnwickForm::TBCBTarnwickForm() : QMainWindow(nullptr) {
  setObjectName("BCBTarnwickForm");
  setWindowTitle("BCB Tarnwick");
  setWindowIcon(AppIcon());
  resize(711, 479);
  // Centres the window on the usable screen area. At 711 by 479 rect().center() is (355, 239), so
  // a free area of 1920 by 1040 at the origin, with its centre at (959, 519), puts the corner at
  // (604, 280).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  RootNode = std::make_unique<TFileTreeNode>();
  // Start folders differ by letter case on Linux; masks keep ignoring case.
  DirHistory.SetCaseSensitive(true);
  // Shared ownership lets the sink outlive the window, which is why the destructor detaches it
  // instead of relying on its deletion.
  FSink = std::make_shared<TWindowMessageSink>(this);
  FMappedViews = std::make_unique<TMappedViewRegistry>();

  CreateCommands();
  CreateLayout();
  CreateMenus();
  CreateBookmarkList();
  // Takes the tree widget by reference, so CreateLayout must have run. The population in turn
  // refers to these items and has to be destroyed before them.
  FTreeItems = std::make_unique<TQtTreeItems>(*TreeView1);
  FPopulation = std::make_unique<TTreePopulation>(*FTreeItems);
  BindCommands();
  // Without a host, "Edit source" on a source opens it in the external editor, if one is set.
  FNoIdeProjectCommands.OpenExternal = [this](const std::string& path) {
    if (ExternalEditorSet()) OpenInExternalEditor(path);
  };
  ConnectControls();
  ListView1->hide();  // its splitter handle hides with it
  // The sender is an application-wide object, so the connection is kept for the destructor to cut
  // by hand.
  FHintConnection = connect(&TApplicationHint::Instance(), &TApplicationHint::HintChanged, this,
                            &TBCBTarnwickForm::ShowAppHint);
  LoadSettings();
}

TBCBTarnwickForm::~TBCBTarnwickForm() {
  // The close steps first, when the window was not closed since it was last shown; then the
  // items, and only then the model they show.
  if (!FClosedSinceShown) RunCloseSteps();
  SaveBookmarks();
  // The children outlive this destructor's body: no handler may run on the going window.
  TreeView1->disconnect(this);
  ListView1->disconnect(this);
  ListView1->selectionModel()->disconnect(this);
  ListView1->header()->disconnect(this);
  ComboBox1->disconnect(this);
  ComboBox2->disconnect(this);
  ComboBox3->disconnect(this);
  // The worker must have ended before the sink is detached and the mapped-file registry goes, as a
  // running find still depends on the registry.
  WaitForWorkerEnd();
  FSink->Detach();
  FMappedViews.reset();  // no find runs any more
  // QObject would cut this connection only after the child widgets are deleted, and a hint
  // arriving in between would write to a dead status label.
  disconnect(FHintConnection);
  FDfmView.reset();
  DeleteAllTreeItems();
  FPopulation.reset();
  RootNode.reset();
}


// Nests the panes from the inside out: Splitter1 sets Panel1 (tree) beside Panel2 (viewer),
// Splitter2 puts that pair above the results list, and Panel4 carries it all as the central
// widget. Widgets made without a parent get one when they are added to a layout or splitter. The
// tree and the results list must be created before the lines that add them.
void TBCBTarnwickForm::CreateLayout() {
  CreateToolBars();

  Panel4 = new QWidget(this);
  Panel4->setObjectName("Panel4");
  setCentralWidget(Panel4);

  Panel1 = new QWidget;
  Panel1->setObjectName("Panel1");
  // An explicit minimum overrides the one derived from the contents, so the user can drag the tree
  // pane almost shut although the splitter forbids collapsing it.
  Panel1->setMinimumWidth(2);
  Label1 = new QLabel("Source Files Tree");
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFixedHeight(21);
  Label1->setEnabled(false);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  CreateTreeView();
  auto* panel1Layout = new QVBoxLayout(Panel1);
  panel1Layout->setContentsMargins(0, 0, 0, 0);
  panel1Layout->setSpacing(0);
  panel1Layout->addWidget(Label1);
  panel1Layout->addWidget(TreeView1);

  Panel2 = new QWidget;
  Panel2->setObjectName("Panel2");
  Label2 = new QLabel("Readme.txt");
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setFixedHeight(23);
  Label2->setFont(bold);
  auto* panel2Layout = new QVBoxLayout(Panel2);
  panel2Layout->setContentsMargins(0, 0, 0, 0);
  panel2Layout->setSpacing(0);
  panel2Layout->addWidget(Label2);

  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setHandleWidth(5);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(Panel2);
  // Extra width goes to the viewer pane, and the tree keeps its own when the window is resized.
  Splitter1->setStretchFactor(1, 1);
  // The designed width of 711 less the tree's 249 and the 5 pixel handle leaves 457 for the
  // viewer.
  Splitter1->setSizes({249, 711 - 249 - 5});

  CreateResultsList();
  Splitter2 = new QSplitter(Qt::Vertical);
  Splitter2->setObjectName("Splitter2");
  Splitter2->setHandleWidth(4);
  Splitter2->setChildrenCollapsible(false);
  Splitter2->addWidget(Splitter1);
  Splitter2->addWidget(ListView1);
  Splitter2->setStretchFactor(0, 1);

  auto* panel4Layout = new QVBoxLayout(Panel4);
  panel4Layout->setContentsMargins(0, 0, 0, 0);
  panel4Layout->addWidget(Splitter2);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  for (int i = 0; i < 2; ++i) {
    StatusPanels[i] = new QLabel;
    StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusPanels[i]->setMinimumWidth(i == 0 ? 70 : 50);
    // The index doubles as the stretch factor: panel 0 gets 0 and stays narrow, panel 1 gets 1 and
    // takes the remaining width.
    StatusBar1->addWidget(StatusPanels[i], i);
  }
  setStatusBar(StatusBar1);
}

void TBCBTarnwickForm::CreateTreeView() {
  TreeView1 = new QTreeWidget;
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setColumnCount(1);
  TreeView1->setIndentation(19);
  TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setUniformRowHeights(true);
  TreeView1->setExpandsOnDoubleClick(false);
  // The view does not own its delegate; the parent given here is what deletes it.
  TreeView1->setItemDelegate(new TTreeItemDelegate(TreeView1));
  // Long names scroll the pane sideways instead of being cut.
  TreeView1->header()->setStretchLastSection(false);
  TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TBCBTarnwickForm::CreateResultsList() {
  ListView1 = new QTreeView;
  ListView1->setObjectName("ListView1");
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setUniformRowHeights(true);  // hundreds of thousands of rows, all one height
  FoundModel = new TFoundModel(ListView1);
  // Setting a model gives the view a new selection model, so anything connected to
  // selectionModel() has to be connected after this line.
  ListView1->setModel(FoundModel);
  ListView1->setItemDelegateForColumn(TFoundModel::FileColumn, new TFoundPathDelegate(ListView1));
  ListView1->header()->resizeSection(0, 200);
  ListView1->header()->resizeSection(1, 40);
  ListView1->header()->setStretchLastSection(true);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setMinimumHeight(30);
  ListView1->resize(ListView1->width(), 98);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
}

QTreeWidgetItem* TBCBTarnwickForm::RootTreeNode() const {
  return TQtTreeItems::Q(FPopulation->RootTreeNode);
}

TFileTreeNode* TBCBTarnwickForm::NodeOf(QTreeWidgetItem* item) {
  // The cast is unchecked, so each item put into the tree must be a TTreeViewItem. A null item
  // gives a null node, which KindOf and FullPathOf do not accept.
  return item ? static_cast<TTreeViewItem*>(item)->Node() : nullptr;
}

QTreeWidgetItem* TBCBTarnwickForm::SelectedItem() const {
  const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

// The order matters: the IDE settings supply the root folder, from which the ini path is derived,
// and the font, tab width and code page, which are handed to the viewer before CreateViewer runs.
bool TBCBTarnwickForm::InitializeAndShow(const std::string& version) {
  const std::string rootDir = ReadIdeSettings(version);
  if (!rootDir.empty()) IdeRootDir = rootDir;
  ExpertsIniPath = DefaultExpertsIniPath(IdeRootDir);
  Viewer = std::make_unique<TSourceViewer>(Panel2, *this);
  Viewer->EditorFontName = EditorFontName;
  Viewer->EditorTabWidth = EditorTabWidth;
  Viewer->LegacyCodePage = LegacyCodePage;
  FoundModel->LegacyCodePage = LegacyCodePage;
  Viewer->CreateViewer();
  AttachBookmarksToViewer();
  // EndEditing may ask to save, and returns false when the text must stay, for instance after a
  // failed save.
  Viewer->MayReplaceText = [this] { return EndEditing(); };
  Viewer->Viewer->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Viewer->Viewer, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    bool suppress = false;
    ContextPopupSuppressed(Viewer->Viewer, suppress);
    if (!suppress) PopupMenu2->popup(Viewer->Viewer->mapToGlobal(at));
  });
  LoadPairs();
  // Runs showEvent at once, which reads the IDE settings again and marks the close steps as due.
  // The repaint then draws the window before the first scan begins.
  show();
  repaint();
  // The newest stored folder is used only if the box stands on its first entry and that entry is
  // not empty; otherwise the process's current folder is opened.
  const std::string first = ComboBox1->currentIndex() == 0 && DirHistory.Count() > 0 &&
                                    !DirHistory[0].empty()
                                ? DirHistory[0]
                                : QDir::currentPath().toStdString();
  ChangeStartFolder(first);
  return true;
}

void TBCBTarnwickForm::showEvent(QShowEvent* event) {
  FClosedSinceShown = false;
  ReadIdeSettings(IdeVersionKey.empty() ? "5.0" : IdeVersionKey);
  // There is no viewer yet if the window is shown before InitializeAndShow. On later shows this
  // carries changed IDE settings over to the existing one.
  if (Viewer) {
    Viewer->EditorFontName = EditorFontName;
    Viewer->EditorTabWidth = EditorTabWidth;
    Viewer->ApplyViewerColours();
    if (Viewer->HasHighlighter()) Viewer->ApplyEditorFont();
  }
  QMainWindow::showEvent(event);
}

void TBCBTarnwickForm::changeEvent(QEvent* event) {
  // A window that is activated while still minimized would have the focus but stay out of sight,
  // so it is restored.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized())
    showNormal();
  QMainWindow::changeEvent(event);
}

void TBCBTarnwickForm::closeEvent(QCloseEvent* event) {
  // Edits whose save failed keep the window open.
  if (!EndEditing()) {
    event->ignore();
    return;
  }
  Guarded([this] { RunCloseSteps(); });
  event->accept();
}

void TBCBTarnwickForm::SetHostOwned(bool hostOwned) {
  FHostOwned = hostOwned;
  // Under a host, closing this window must not count as the last one closed, which would end the
  // host's application.
  setAttribute(Qt::WA_QuitOnClose, !hostOwned);
}

// Shared by closeEvent and the destructor. The flag is set first, so a failing step does not make
// the destructor repeat them all, and the worker is told to stop before anything is saved.
void TBCBTarnwickForm::RunCloseSteps() {
  // Every step runs even when one before it failed.
  FClosedSinceShown = true;
  Guarded([] { StopWorker(); });
  Guarded([this] { CloseDraftView(); });
  Guarded([this] { SavePairs(); });
  Guarded([this] { SaveSettings(); });
  Guarded([this] { SetIdle(true); });
}

void TBCBTarnwickForm::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    MessageDlg(QString::fromStdString(error.what()), TMsgDlgType::mtError, mbOK, this);
  } catch (...) {
    MessageDlg("An unexpected error occurred.", TMsgDlgType::mtError, mbOK, this);
  }
}

void TBCBTarnwickForm::SetStatusPanelText(int panel, const QString& text) {
  // Other panel numbers are ignored.
  if (panel >= 0 && panel < 2) StatusPanels[panel]->setText(text);
}

void TBCBTarnwickForm::ShownFileChanged(const std::string& name) {
  Label2->setText(DisplayText(name));
  // The bookmark list gets the name unchanged, while the label shows a converted text. BookMarks
  // must exist by the time the viewer reports a file.
  BookMarks->SetCurrentFile(name);
}

void TBCBTarnwickForm::ShowAppHint(const QString& hint) {
  StatusPanels[1]->setText(GetLongHint(hint));
}
