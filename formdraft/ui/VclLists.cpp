/*
 * Fills combo boxes, lists, trees, list views and grids from the form's properties. ApplyProperty
 * checks and stores values, and Loaded finishes the widget once they are all in, because an item
 * index needs the items, icons need the image list and cells need the column count. Trees and list
 * views hold their parsed rows in fields only until Loaded has built the Qt items. Limits on
 * counts and text lengths keep a damaged file from producing huge widgets.
 */
#include "VclLists.h"

#include <QHeaderView>
#include <algorithm>
#include <functional>
#include <optional>

#include "DisplayText.h"
#include "VclNonVisual.h"
#include "VclValues.h"

namespace {

// Accepts the properties that only change behaviour, not the look.
bool IsBehaviourProperty(const std::string& name) {
  // These names are accepted without effect, so a control that does use one, such as Style in the
  // combo box or ViewStyle in the list view, must test for it before calling this.
  static const char* const names[] = {"TabOrder", "TabStop", "Sorted", "MultiSelect", "ExtendedSelect",
                                      "DropDownCount", "MaxLength", "HideSelection", "ReadOnly",
                                      "RowSelect", "AutoExpand", "Indent", "Options",
                                      "IntegralHeight", "ItemHeight", "Style", "ViewStyle", "ShowRoot",
                                      "ShowButtons", "ShowLines", "GridLines", "Columns"};
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Items.Strings and ItemIndex, which the combo box and the list box share: nothing when name is
// neither, else whether the value was taken.
std::optional<bool> ApplyItemsProperty(const std::string& name, const TValue& value,
                                       const std::function<void(const QStringList&)>& setItems,
                                       int& itemIndex) {
  if (name == "Items.Strings") {
    std::optional<QStringList> items = StringsOf(value, MaxDraftItems);
    if (!items) return false;
    setItems(*items);
    return true;
  }
  if (name == "ItemIndex") {
    std::optional<std::int64_t> index = IntegerOf(value);
    if (!index) return false;
    // Clamping before the cast keeps a huge number from wrapping round in an int. Anything below
    // -1 becomes -1, no selection; an index beyond the items is dropped later, in Loaded.
    itemIndex = static_cast<int>(std::clamp<std::int64_t>(*index, -1, 1 << 20));
    return true;
  }
  return std::nullopt;
}

QString TextOfItem(const TItemText& text) {
  // Bytes marked as UTF-8 are decoded directly; the rest go through DisplayText. The cut comes
  // after decoding, so it can't split a multi-byte sequence.
  const QString shown = text.Utf8 ? QString::fromStdString(text.Bytes) : DisplayText(text.Bytes);
  return shown.left(MaxDraftTextLength);
}

bool IsImagesReference(const std::string& name) {
  return name == "Images" || name == "StateImages" || name == "SmallImages" || name == "LargeImages";
}

}  // namespace

TVclComboBox::TVclComboBox(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QComboBox) {
  SetParentColorDefault(false);
  // Editable from the start, so a file that leaves Style out gets a box that can be typed in.
  Combo()->setEditable(true);
}

void TVclComboBox::CaptionChanged() {
  // A box that isn't editable has no text line; its choice comes from ItemIndex alone.
  if (Combo()->isEditable()) Combo()->setEditText(Caption());
}

bool TVclComboBox::ApplyProperty(const std::string& name, const TValue& value) {
  const auto setItems = [this](const QStringList& items) {
    Combo()->clear();
    Combo()->addItems(items);
  };
  // An empty result means the name is neither of the two and the search goes on; false means the
  // name matched but the value was refused.
  if (std::optional<bool> taken = ApplyItemsProperty(name, value, setItems, FItemIndex)) return *taken;
  if (name == "Style") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    Combo()->setEditable(SameText(*ident, "csDropDown") || SameText(*ident, "csSimple"));
    return true;
  }
  if (IsBehaviourProperty(name)) return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclComboBox::Loaded() {
  TVclControl::Loaded();
  // With 3 items, index 2 selects the last and index 3 is ignored. The caption has to be set again
  // in the other case, because Qt makes the first item current when items are added to an empty
  // box, and its text would replace the caption.
  if (FItemIndex >= 0 && FItemIndex < Combo()->count()) Combo()->setCurrentIndex(FItemIndex);
  else if (Combo()->isEditable()) Combo()->setEditText(Caption());
}

TVclListBox::TVclListBox(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QListWidget) {
  SetParentColorDefault(false);
}

bool TVclListBox::ApplyProperty(const std::string& name, const TValue& value) {
  const auto setItems = [this](const QStringList& items) {
    List()->clear();
    List()->addItems(items);
  };
  if (std::optional<bool> taken = ApplyItemsProperty(name, value, setItems, FItemIndex)) return *taken;
  if (name == "BorderStyle") return ApplyFrameBorderStyle(*List(), value);
  if (IsBehaviourProperty(name)) return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclListBox::Loaded() {
  TVclControl::Loaded();
  // An index out of range selects nothing, and the list has no caption to fall back on.
  if (FItemIndex >= 0 && FItemIndex < List()->count()) List()->setCurrentRow(FItemIndex);
}

TVclTreeView::TVclTreeView(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QTreeWidget) {
  SetParentColorDefault(false);
  static_cast<QTreeWidget*>(Widget())->setHeaderHidden(true);
}

bool TVclTreeView::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Items.Data" || name == "Items.NodeData") {
    if (value.Type != vaBinary) return false;
    std::optional<std::vector<TTreeNodeData>> nodes =
        ReadTreeViewItems(value.Bytes, name == "Items.NodeData", MaxDraftItems);
    if (!nodes) return false;
    FNodes = std::move(*nodes);
    return true;
  }
  if (name == "BorderStyle") return ApplyFrameBorderStyle(*Tree(), value);
  if (IsBehaviourProperty(name)) return true;
  return TVclControl::ApplyProperty(name, value);
}

bool TVclTreeView::IsReferenceProperty(const std::string& name) const {
  return IsImagesReference(name) || TVclControl::IsReferenceProperty(name);
}

bool TVclTreeView::ApplyReference(const std::string& name, TVclComponent* component) {
  if (!IsImagesReference(name)) return TVclControl::ApplyReference(name, component);
  // Only Images is shown. The other image references go into a local pointer, so they are handled
  // like Images but forgotten on return.
  TVclImageList* other = nullptr;
  return TakeImageList(component, name == "Images" ? FImages : other);
}

// Goes depth first, adding siblings in file order. A null parent means a top-level node; either
// way the new item attaches itself to the tree, which then owns it.
void TVclTreeView::AddNodes(const std::vector<TTreeNodeData>& nodes, QTreeWidgetItem* parent) {
  for (const TTreeNodeData& node : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree());
    item->setText(0, TextOfItem(node.Text));
    if (FImages) item->setIcon(0, FImages->Icon(node.ImageIndex));
    AddNodes(node.Children, item);
  }
}

// Builds the items here because the Images reference may be resolved after the node data is read.
// Clearing the nodes means a repeated call adds nothing twice, and dropping FImages leaves no
// pointer to a list that may be destroyed first.
void TVclTreeView::Loaded() {
  TVclControl::Loaded();
  if (FImages) Tree()->setIconSize(FImages->ImageSize());
  AddNodes(FNodes, nullptr);
  FNodes.clear();
  FImages = nullptr;
}

TVclListView::TVclListView(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QTreeWidget) {
  SetParentColorDefault(false);
  View()->setRootIsDecorated(false);
  View()->setHeaderHidden(true);
}

TPropertyKind TVclListView::PropertyKind(const std::string& name) {
  // Here Columns is a collection of column descriptions, so it must be reported as such and not
  // reach ApplyProperty, where the shared list of behaviour names would swallow it.
  return name == "Columns" ? pkCollection : TVclControl::PropertyKind(name);
}

TCollectionLike* TVclListView::CollectionProperty(const std::string& name) {
  return name == "Columns" ? &FColumns : nullptr;
}

bool TVclListView::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "ViewStyle") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    // Styles other than report and icon leave both flags false, which gives a single column with
    // the small images.
    FReport = SameText(*ident, "vsReport");
    FIcons = SameText(*ident, "vsIcon");
    return true;
  }
  if (name == "Items.Data") {
    if (value.Type != vaBinary) return false;
    std::optional<std::vector<TListItemData>> items = ReadListViewItems(value.Bytes, MaxDraftItems);
    if (!items) return false;
    FItems = std::move(*items);
    return true;
  }
  if (name == "BorderStyle") return ApplyFrameBorderStyle(*View(), value);
  if (IsBehaviourProperty(name) || name == "Items.ItemData") return true;
  return TVclControl::ApplyProperty(name, value);
}

bool TVclListView::IsReferenceProperty(const std::string& name) const {
  return IsImagesReference(name) || TVclControl::IsReferenceProperty(name);
}

bool TVclListView::ApplyReference(const std::string& name, TVclComponent* component) {
  if (!IsImagesReference(name)) return TVclControl::ApplyReference(name, component);
  TVclImageList* other = nullptr;
  return TakeImageList(component, name == "SmallImages"   ? FSmallImages
                                  : name == "LargeImages" ? FLargeImages
                                                          : other);
}

void TVclListView::Loaded() {
  TVclControl::Loaded();
  QStringList captions;
  for (const auto& column : FColumns.Items) captions << column->Text("Caption");
  // At least one column is needed to hold the item captions when the file defines none; the header
  // then stays hidden.
  View()->setColumnCount(std::max<int>(1, static_cast<int>(captions.size())));
  View()->setHeaderLabels(captions);
  View()->setHeaderHidden(!FReport || captions.isEmpty());
  // Column i of the collection is column i of the view, as one caption was added for each. A
  // missing or negative width keeps Qt's default, and a large one is capped at 10000.
  for (int i = 0; i < static_cast<int>(FColumns.Items.size()); ++i)
    if (std::optional<std::int64_t> width = FColumns.Items[i]->Integer("Width"); width && *width >= 0)
      View()->setColumnWidth(i, static_cast<int>(std::min<std::int64_t>(*width, 10000)));
  // A report shows the sub-items in the columns after the first; other styles the caption.
  const int columns = FReport ? View()->columnCount() : 1;
  TVclImageList* images = FIcons ? FLargeImages : FSmallImages;
  if (images) View()->setIconSize(images->ImageSize());
  for (const TListItemData& row : FItems) {
    auto* item = new QTreeWidgetItem(View());
    item->setText(0, TextOfItem(row.Caption));
    if (images) item->setIcon(0, images->Icon(row.ImageIndex));
    // Sub-item i - 1 goes into column i, as column 0 holds the caption. With 3 columns and 5
    // sub-items only the first two are shown; with one sub-item the last cell stays empty.
    for (int i = 1; i < columns && i - 1 < static_cast<int>(row.SubItems.size()); ++i)
      item->setText(i, TextOfItem(row.SubItems[static_cast<size_t>(i - 1)]));
  }
  FItems.clear();
  FSmallImages = FLargeImages = nullptr;
}

TVclStringGrid::TVclStringGrid(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QTableWidget) {
  SetParentColorDefault(false);
}

bool TVclStringGrid::ApplyProperty(const std::string& name, const TValue& value) {
  // Maps each size property to the field that holds it, so all six share one check and one cap; a
  // new size needs only another row.
  static const std::pair<const char*, int TVclStringGrid::*> sizes[] = {
      {"ColCount", &TVclStringGrid::FColCount},         {"RowCount", &TVclStringGrid::FRowCount},
      {"FixedCols", &TVclStringGrid::FFixedCols},       {"FixedRows", &TVclStringGrid::FFixedRows},
      {"DefaultColWidth", &TVclStringGrid::FColWidth}, {"DefaultRowHeight", &TVclStringGrid::FRowHeight}};
  for (const auto& [sizeName, field] : sizes) {
    if (name != sizeName) continue;
    std::optional<std::int64_t> number = IntegerOf(value);
    // A grid of a damaged file could claim millions of cells: the draft shows at most 1000.
    if (!number || *number < 0) return false;
    this->*field = static_cast<int>(std::min<std::int64_t>(*number, 1000));
    return true;
  }
  if (name == "BorderStyle") return ApplyFrameBorderStyle(*Grid(), value);
  if (IsBehaviourProperty(name) || name == "ScrollBars" || name == "DefaultDrawing") return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclStringGrid::Loaded() {
  TVclControl::Loaded();
  // Fixed columns and rows are shown as Qt's headers, not as cells: ColCount 5 with FixedCols 1
  // gives 4 columns and a visible vertical header. If the fixed count exceeds the total, the
  // result is held at 0.
  Grid()->setColumnCount(std::max(0, FColCount - FFixedCols));
  Grid()->setRowCount(std::max(0, FRowCount - FFixedRows));
  Grid()->horizontalHeader()->setVisible(FFixedRows > 0);
  Grid()->verticalHeader()->setVisible(FFixedCols > 0);
  // ApplyProperty lets 0 through, so the section size is raised to at least one pixel here.
  Grid()->horizontalHeader()->setDefaultSectionSize(std::max(1, FColWidth));
  Grid()->verticalHeader()->setDefaultSectionSize(std::max(1, FRowHeight));
}
