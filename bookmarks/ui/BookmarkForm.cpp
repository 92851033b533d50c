/*
 * Shows the bookmark list as a table and carries out the user's commands on both. The first cell
 * of a row holds the address of its entry, which leads from a selected row to the entry the list
 * works on. Buttons and the popup menu share the same actions, and ActionList1->Update works out
 * their states again when the selection changes or a command has altered the rows. The file name
 * column takes the width the others leave, and a change of that width rebuilds the rows so that
 * the shortened names fit.
 */
#include "BookmarkForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "ActionList.h"
#include "BookMarkList.h"
#include "DisplayText.h"
#include "MinimizeName.h"

namespace {

constexpr int LineColumnWidth = 40;
constexpr int TextColumnWidth = 150;
constexpr int MinFilenameWidth = 175;
constexpr int CellPadding = 8;  // the text inside a cell is narrower than the column

}  // namespace

TBookmarkForm::TBookmarkForm(TCBookMarkList& list, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      FList(list) {
  setObjectName("BookmarkForm");
  setWindowTitle("Bookmarks");
  setMinimumSize(400, 200);
  resize(560, 300);
  // The actions must exist before the controls, which connect to ActionList1 and put the actions
  // on buttons and in the menu.
  CreateActions();
  CreateControls();
  FitFilenameColumn();
  // Filled here in any case, since a column that already has the wanted width reports no resize
  // and so causes no rebuild.
  FillRows(ListView1->columnWidth(0));
  ActionList1->Update();
}

void TBookmarkForm::CreateActions() {
  ActionList1 = new TActionList(this);
  auto add = [this](const char* name, const char* caption, std::function<bool()> enabled,
                    std::function<void()> execute) {
    TAction* action = ActionList1->Add(name, caption, "");
    action->OnUpdate = std::move(enabled);
    action->OnExecute = std::move(execute);
    return action;
  };
  GotoAction = add("GotoAction", "Goto",
                   [this] { return SelectedRows().size() == 1 && GotoAllowed(); },
                   [this] { GotoActionExecute(); });
  // Reads GotoAction's state instead of repeating its test, so it is only as fresh as that
  // action's last update.
  GotoAndCloseAction = add("GotoAndCloseAction", "Goto and close",
                           [this] { return GotoAction->isEnabled(); },
                           [this] { GotoAndCloseActionExecute(); });
  GotoAndCloseAction->SetHint("Goto and close");
  AddAction = add("AddAction", "Add", [this] { return !FList.CurrentFile().empty(); },
                  [this] { AddActionExecute(); });
  RemoveAction = add("RemoveAction", "Remove", [this] { return !SelectedRows().empty(); },
                     [this] { RemoveActionExecute(); });
  ClearAllAction = add("ClearAllAction", "Clear All", [this] { return ListView1->rowCount() > 0; },
                       [this] { ClearAllActionExecute(); });
}

QPushButton* TBookmarkForm::ActionButton(const char* name, TAction* action) {
  auto* button = new QPushButton(action->text(), this);
  button->setObjectName(name);
  button->setAutoDefault(false);  // Enter belongs to "Close"
  button->setEnabled(action->isEnabled());
  connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
  // A plain button does not follow an action by itself; this passes later changes of the state on
  // to it.
  connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
  return button;
}

void TBookmarkForm::CreateControls() {
  ListView1 = new QTableWidget(0, 3, this);
  ListView1->setObjectName("ListView1");
  ListView1->setHorizontalHeaderLabels({"Filename", "Line", "Text"});
  ListView1->verticalHeader()->hide();
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setShowGrid(true);
  ListView1->setWordWrap(false);
  ListView1->horizontalHeader()->setHighlightSections(false);
  ListView1->setColumnWidth(1, LineColumnWidth);
  ListView1->setColumnWidth(2, TextColumnWidth);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The viewport is watched rather than the table, because its width already leaves out the frame
  // and a vertical scroll bar.
  ListView1->viewport()->installEventFilter(this);
  connect(ListView1->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) { ColumnResized(column, width); });
  connect(ListView1, &QTableWidget::itemSelectionChanged, ActionList1, &TActionList::Update);
  connect(ListView1, &QTableWidget::cellDoubleClicked, this,
          [this] { GotoAndCloseAction->Execute(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addAction(GotoAction);
  PopupMenu1->addAction(GotoAndCloseAction);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(RemoveAction);
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Refreshed before showing, since the answer of GotoAllowed can change without any change of
    // the selection.
    ActionList1->Update();
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at));
  });

  Button1 = ActionButton("Button1", GotoAction);
  Button2 = ActionButton("Button2", AddAction);
  Button3 = ActionButton("Button3", RemoveAction);
  Button5 = ActionButton("Button5", ClearAllAction);
  Button4 = new QPushButton("Close", this);
  Button4->setObjectName("Button4");
  Button4->setDefault(true);  // Enter closes; Esc closes as the dialog's cancel
  connect(Button4, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Button1, Button2, Button3, Button5}) buttons->addWidget(button);
  // The stretch takes the spare width, keeping "Close" at the right edge apart from the commands.
  buttons->addStretch(1);
  buttons->addWidget(Button4);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1, 1);
  layout->addLayout(buttons);
}

TBookMarkListEntry* TBookmarkForm::RowEntry(int row) const {
  // A row that was inserted but has no cells yet has no item here and gives null.
  const QTableWidgetItem* item = ListView1->item(row, 0);
  return item ? reinterpret_cast<TBookMarkListEntry*>(item->data(Qt::UserRole).value<quintptr>())
              : nullptr;
}

std::vector<int> TBookmarkForm::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : ListView1->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model promises no order; sorted, the first element is the topmost selected row.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TBookmarkForm::RowOf(const TBookMarkListEntry* entry) const {
  for (int row = 0; row < ListView1->rowCount(); ++row)
    if (RowEntry(row) == entry) return row;
  return -1;
}

QString TBookmarkForm::ShortName(const TBookMarkListEntry& entry, int width) const {
  // A column of 175 pixels leaves 175 - 8 = 167 for the name.
  return MinimizeName(DisplayText(entry.MarkFile), ListView1->fontMetrics(), width - CellPadding);
}

void TBookmarkForm::SetRow(int row, TBookMarkListEntry& entry, int width, bool withText) {
  auto* file = new QTableWidgetItem(ShortName(entry, width));
  // The row only refers to the entry, which the list owns, so a row must not be used after its
  // entry is gone.
  file->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&entry)));
  file->setToolTip(DisplayText(entry.MarkFile));
  ListView1->setItem(row, 0, file);
  ListView1->setItem(row, 1, new QTableWidgetItem(QString::number(entry.MarkLine)));
  ListView1->setItem(row, 2, new QTableWidgetItem(withText ? DisplayText(entry.MarkText) : QString()));
}

void TBookmarkForm::FillRows(int width) {
  // The column's own resize reports come back here while the rows are rebuilt: ignore them.
  FFilling = true;
  ListView1->setUpdatesEnabled(false);
  ListView1->setRowCount(0);
  ListView1->setRowCount(FList.Count());
  // After a rebuild, row i shows item i of the list; this holds until Add appends a row at the
  // end.
  for (int i = 0; i < FList.Count(); ++i) SetRow(i, FList.Items(i), width, true);
  ListView1->setUpdatesEnabled(true);
  FFilling = false;
}

void TBookmarkForm::ColumnResized(int column, int width) {
  // Only the file names are shortened to their column, so the other columns need no rebuild.
  if (column != 0 || FFilling) return;
  // Kept as entries and not as row numbers, because the rebuild returns to the list's order and
  // can move a row that Add had put last.
  std::set<const TBookMarkListEntry*> selected;
  for (int row : SelectedRows()) selected.insert(RowEntry(row));
  FillRows(width);
  ListView1->clearSelection();
  for (int row = 0; row < ListView1->rowCount(); ++row)
    if (selected.count(RowEntry(row)))
      ListView1->selectionModel()->select(ListView1->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TBookmarkForm::FitFilenameColumn() {
  // "Filename" takes the width the other two columns leave.
  const int free = ListView1->viewport()->width() - LineColumnWidth - TextColumnWidth;
  // A viewport of 540 pixels leaves 540 - 40 - 150 = 350 for the names; one of 300 leaves 110, so
  // the minimum of 175 applies and the table is wider than its viewport. A changed width is
  // reported to ColumnResized, which fills the rows again.
  ListView1->setColumnWidth(0, std::max(MinFilenameWidth, free));
}

bool TBookmarkForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport() && event->type() == QEvent::Resize) FitFilenameColumn();
  return QDialog::eventFilter(watched, event);
}

void TBookmarkForm::SelectOnly(int row) {
  ListView1->clearSelection();
  ListView1->selectRow(row);
  // The current cell moves along with the selection, so that the arrow keys go on from this row.
  ListView1->setCurrentCell(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ListView1->scrollToItem(ListView1->item(row, 0));
}

void TBookmarkForm::GotoActionExecute() {
  const std::vector<int> rows = SelectedRows();
  // Counted again here because GotoAndCloseActionExecute calls this without a test of its own.
  if (rows.size() == 1) FList.GotoMark(RowEntry(rows[0]));
}

void TBookmarkForm::GotoAndCloseActionExecute() {
  GotoActionExecute();
  // Closes whatever the jump returned, as GotoMark's result is not passed on.
  accept();
}

void TBookmarkForm::AddActionExecute() {
  IBookmarkEditor* editor = FList.MarkEditor();
  if (!editor) return;
  const int line = editor->CaretLine();
  FList.AddMark(line, true);
  // AddMark returns nothing, so looking the bookmark up afterwards tells whether there is one on
  // the caret's line.
  TBookMarkListEntry* entry = FList.FindMark(FList.CurrentFile(), line);
  if (!entry) return;  // the mark could not be placed
  // A line that was already bookmarked keeps its row and is merely selected.
  int row = RowOf(entry);
  if (row < 0) {
    row = ListView1->rowCount();
    ListView1->insertRow(row);
    SetRow(row, *entry, ListView1->columnWidth(0), false);  // the text shows once the rows are filled again
  }
  SelectOnly(row);
  ActionList1->Update();
}

void TBookmarkForm::RemoveActionExecute() {
  // The selection is read anew each round because a removal shifts the rows below: with rows 2 and
  // 5 selected, removing 2 turns 5 into 4. The loop ends when no selected row is left.
  for (std::vector<int> rows = SelectedRows(); !rows.empty(); rows = SelectedRows()) {
    // The entry must be fetched before its row goes, as the row holds the address. The row then
    // goes before RemoveMark, so that no row still points to an entry the list has dropped.
    TBookMarkListEntry* entry = RowEntry(rows.front());
    ListView1->removeRow(rows.front());
    FList.RemoveMark(entry);
  }
  ActionList1->Update();
}

void TBookmarkForm::ClearAllActionExecute() {
  ListView1->setUpdatesEnabled(false);
  // Emptied before ClearMarks for the same reason: no row may outlive the entry it points to.
  ListView1->setRowCount(0);
  ListView1->setUpdatesEnabled(true);
  FList.ClearMarks();
  ActionList1->Update();
}
