/*
 * Declares the list-like controls of a draft form, each a TVclControl whose Qt widget is reached
 * through a typed accessor. Values come in one at a time through ApplyProperty, and the private
 * fields hold what later work needs; every class overrides Loaded, the place for steps that depend
 * on several values together. The accessors cast without a check, so the widget given to the base
 * must really be of the accessor's type. The tree view and the list view are both built on
 * QTreeWidget and take their image lists through ApplyReference.
 */
#pragma once
// TComboBox, TListBox, TTreeView, TListView and TStringGrid over Qt's item views.
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "ItemData.h"
#include "VclCollection.h"
#include "VclControl.h"

class TVclImageList;

class TVclComboBox : public TVclControl {
public:
  TVclComboBox(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QComboBox* Combo() const { return static_cast<QComboBox*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  void CaptionChanged() override;

private:
  // -1 is the index Qt's combo box uses for no current item.
  int FItemIndex = -1;
};

class TVclListBox : public TVclControl {
public:
  TVclListBox(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QListWidget* List() const { return static_cast<QListWidget*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  int FItemIndex = -1;
};

// Its nodes come from Items.Data (or Items.NodeData) where the layout adds up.
class TVclTreeView : public TVclControl {
public:
  TVclTreeView(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QTreeWidget* Tree() const { return static_cast<QTreeWidget*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;

private:
  void AddNodes(const std::vector<TTreeNodeData>& nodes, QTreeWidgetItem* parent);

  std::vector<TTreeNodeData> FNodes;
  // A plain pointer that owns nothing, so it must not be followed once the image list may be gone.
  TVclImageList* FImages = nullptr;  // used while loading only
};

class TVclListView : public TVclControl {
public:
  TVclListView(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QTreeWidget* View() const { return static_cast<QTreeWidget*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  TCollectionLike* CollectionProperty(const std::string& name) override;
  TPropertyKind PropertyKind(const std::string& name) override;

  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;

private:
  TVclCollection FColumns;
  bool FReport = false;
  bool FIcons = false;  // vsIcon: the large images
  std::vector<TListItemData> FItems;
  TVclImageList* FSmallImages = nullptr;  // used while loading only
  TVclImageList* FLargeImages = nullptr;
};

class TVclStringGrid : public TVclControl {
public:
  TVclStringGrid(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QTableWidget* Grid() const { return static_cast<QTableWidget*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  // A form file leaves out properties that have their default value, so these initial values must
  // be the VCL's own: 5 by 5 cells with one fixed column and one fixed row, which leaves 4 by 4
  // ordinary cells.
  int FColCount = 5;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FColWidth = 64;
  int FRowHeight = 24;
};
