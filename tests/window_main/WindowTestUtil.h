#pragma once
// The main window's test fixture: a temporary configuration folder and fixture tree, the
// window's settings written into the registry store before it is created, message boxes and
// dialogs answered by the test, and helpers to find, select and print the tree's items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "PackageContext.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "StringList.h"
#include "SysUtils.h"
#include "TempConfig.h"
#include "WorkerSlot.h"

// Commands print by name in test messages.
inline std::ostream& operator<<(std::ostream& out, TCommandId id) { return out << CommandRow(id).Name; }

namespace TestColours {
inline const QColor Button(10, 20, 30);
inline const QColor ToolTipBase(40, 50, 60);
inline const QColor Base(230, 230, 230);
inline const QColor Text(100, 110, 120);
inline const QColor Highlight(0, 150, 0);
inline const QColor HighlightedText(255, 255, 0);
inline const QColor Navy(0, 0, 128);
inline const QColor Gray(128, 128, 128);
}  // namespace TestColours

// The window, recording every file name the viewer announces to it.
class TProbeForm : public TBCBTarnwickForm {
public:
  void ShownFileChanged(const std::string& name) override {
    Shown.push_back(name);
    TBCBTarnwickForm::ShownFileChanged(name);
  }
  std::vector<std::string> Shown;
};

inline constexpr const char* WindowKey = "Software\\KLD\\BCB Tarnwick";

// Writes values into a settings key (by default the window's), creating it.
inline void WriteSettings(const std::function<void(TRegistry&)>& write,
                          const char* key = WindowKey) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(key, true));
  write(registry);
  registry.CloseKey();
}

inline void WriteList(TRegistry& registry, const std::string& name,
                      const std::vector<std::string>& entries) {
  TStringList list;
  for (const std::string& entry : entries) list.Append(entry);
  RegWriteStrings(registry, name, list);
}

// The values of a complete key besides the start folder history.
inline void WriteCompleteSettingsButHistory(TRegistry& registry, int filter = 63) {
  registry.WriteInteger("Left", 40);
  registry.WriteInteger("Top", 30);
  registry.WriteInteger("Width", 760);
  registry.WriteInteger("Height", 520);
  registry.WriteInteger("Panel1Width", 250);
  registry.WriteInteger("StayOnTop", 0);
  registry.WriteInteger("Filter", filter);
}

// A complete key as a earlier run of the window leaves it, starting in dirHistory[0].
inline void WriteCompleteSettings(const std::vector<std::string>& dirHistory, int filter = 63) {
  WriteSettings([&](TRegistry& registry) {
    WriteCompleteSettingsButHistory(registry, filter);
    WriteList(registry, "DirHistory", dirHistory);
  });
}

inline std::optional<int> StoredInteger(const std::string& name) {
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(WindowKey) || registry.GetDataType(name) != TRegDataType::rdInteger)
    return std::nullopt;
  return registry.ReadInteger(name);
}

inline std::optional<std::string> StoredString(const std::string& name) {
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(WindowKey) || registry.GetDataType(name) != TRegDataType::rdString)
    return std::nullopt;
  return registry.ReadString(name);
}

inline std::vector<std::string> StoredList(const std::string& name) {
  TRegistry registry;
  TStringList list;
  if (registry.OpenKeyReadOnly(WindowKey)) RegReadStrings(registry, name, list);
  return list.Items();
}

// Sends a mouse context-menu request to a control (a scroll area's goes to its viewport) and
// tells which popup menu came up; closes it again.
inline QWidget* PopupFor(QWidget* control) {
  auto* area = qobject_cast<QAbstractScrollArea*>(control);
  QWidget* target = area ? area->viewport() : control;
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(target, &event);
  QWidget* popup = QApplication::activePopupWidget();
  if (popup) popup->close();
  return popup;
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    SavedCurrentDir = QDir::currentPath();
    setenv("TARNWICK_DEFAULT_HELP", "", 1);  // no C++ reference of the machine's
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int(mrOk);
    });
    SetDialogRunner([](QDialog& dialog) {
      ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override {
    Form.reset();
    SetMessageBoxRunner(nullptr);
    SetDialogRunner(nullptr);
    unsetenv("TARNWICK_DEFAULT_HELP");
    QDir::setCurrent(SavedCurrentDir);
  }

  // Creates the window, which loads the settings stored so far.
  TProbeForm& Create() {
    Form = std::make_unique<TProbeForm>();
    return *Form;
  }
  // The start-up: the viewer is made, the window shown and the first start folder scanned.
  void Show() {
    ASSERT_TRUE(Form->InitializeAndShow("5.0"));
    QCoreApplication::processEvents();
  }
  // Stores a complete key starting in folder, then creates and shows the window.
  TProbeForm& OpenAt(const std::string& folder) {
    WriteCompleteSettings({folder});
    Create();
    Show();
    return *Form;
  }
  TProbeForm& Open() { return OpenAt(Tree.Path()); }

  std::string Path(const std::string& rel = "") const { return rel.empty() ? Tree.Path() : Tree / rel; }

  // The item of a path relative to the start folder, found by the items' texts; the root item
  // for "".
  QTreeWidgetItem* Item(const std::string& rel = "") const {
    QTreeWidgetItem* item = Form->TreeView1->topLevelItem(0);
    std::size_t from = 0;
    while (item && from < rel.size()) {
      const std::size_t slash = rel.find('/', from);
      const QString name = QString::fromStdString(rel.substr(from, slash - from));
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; i < item->childCount() && !next; ++i)
        if (item->child(i)->text(0) == name) next = item->child(i);
      item = next;
      from = slash == std::string::npos ? rel.size() : slash + 1;
    }
    return item;
  }
  // Selects an item as a click does.
  void Select(const std::string& rel) {
    QTreeWidgetItem* item = Item(rel);
    ASSERT_NE(item, nullptr) << rel;
    Form->TreeView1->setCurrentItem(item);
    QCoreApplication::processEvents();
  }
  std::string SelectedPath() const {
    QTreeWidgetItem* item = Form->SelectedItem();
    return item ? TBCBTarnwickForm::FullPathOf(item) : "(none)";
  }

  std::vector<std::string> ChildTexts(const std::string& rel = "") const {
    std::vector<std::string> texts;
    if (QTreeWidgetItem* item = Item(rel))
      for (int i = 0; i < item->childCount(); ++i) texts.push_back(item->child(i)->text(0).toStdString());
    return texts;
  }
  // The whole tree, one item a line, two blanks a level; the root as "[root]".
  std::string Dump() const {
    std::string text;
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int level) {
      text += std::string(2 * level, ' ') + (level == 0 ? "[root]" : item->text(0).toStdString()) + "\n";
      for (int i = 0; i < item->childCount(); ++i) add(item->child(i), level + 1);
    };
    for (int i = 0; i < Form->TreeView1->topLevelItemCount(); ++i) add(Form->TreeView1->topLevelItem(i), 0);
    return text;
  }

  // Runs action once while the worker of the next scan is in the slot (the window is busy
  // then): from the window's message handling in its wait for the worker.
  void DuringNextScan(std::function<void()> action) {
    auto* timer = new QTimer(Form.get());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, action] {
      if (!CurrentWorkerRun()) return;
      timer->stop();
      timer->deleteLater();
      RanDuringScan = true;
      action();
    });
    timer->start();
  }

  // Forgets every stored setting, of both hives.
  void ClearStore() const {
    for (const char* hive : {"user.reg", "machine.reg"}) std::filesystem::remove(Config.Path() + "/" + hive);
  }

  bool Execute(TCommandId id) { return Form->Action(id)->Execute(); }
  bool Enabled(TCommandId id) {
    Form->ActionList1->Update();
    return Form->Action(id)->isEnabled();
  }
  bool Checked(TCommandId id) { return Form->Action(id)->isChecked(); }

  TTempConfig Config;
  TTempFolder Tree;
  TPackageContext Package;  // outlives the window, as the package does
  std::unique_ptr<TProbeForm> Form;
  std::vector<TMessageBox> Boxes;
  bool RanDuringScan = false;
  QString SavedCurrentDir;
};
