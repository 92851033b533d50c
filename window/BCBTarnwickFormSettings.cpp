// The main window's stored settings and the IDE's settings it reads.
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <cstdlib>

#include "BCBTarnwickForm.h"
#include "CommandTable.h"
#include "DisplayText.h"
#include "IdeInstall.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "SettingsKeys.h"

namespace {

// A missing or mistyped integer ends the protected part of the load.
struct TSettingsStop {};

int ReadRequiredInteger(TRegistry& registry, const char* name) {
  int value = 0;
  if (!RegReadInteger(registry, name, value, 0)) throw TSettingsStop{};
  return value;
}

}  // namespace


// Stored bounds that no screen shows any more (another monitor set-up, a damaged value) would
// open the window out of reach: such a window is centred on the primary screen instead.
static QRect OnScreenBounds(const QRect& stored) {
  QRect bounds(stored.topLeft(), stored.size().expandedTo(QSize(200, 150)));
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(bounds)) return bounds;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    const QRect area = primary->availableGeometry();
    // Room for the frame the window system adds around it.
    bounds.setSize(bounds.size().boundedTo(area.size() * 9 / 10));
    bounds.moveCenter(area.center());
  }
  return bounds;
}

bool TBCBTarnwickForm::LoadSettings() {
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(SettingsKeys::WindowKey)) return false;
  try {
    const int left = ReadRequiredInteger(registry, SettingsKeys::Left);
    const int top = ReadRequiredInteger(registry, SettingsKeys::Top);
    const int width = ReadRequiredInteger(registry, SettingsKeys::Width);
    const int height = ReadRequiredInteger(registry, SettingsKeys::Height);
    setGeometry(OnScreenBounds(QRect(left, top, width, height)));
    const int treeWidth = ReadRequiredInteger(registry, SettingsKeys::Panel1Width);
    Splitter1->setSizes({treeWidth, std::max(1, width - treeWidth - Splitter1->handleWidth())});
    SavedTreeWidth = treeWidth;
    if (!RegReadStrings(registry, SettingsKeys::DirHistory, DirHistory)) LoadOldDirHistory(registry);
    FillStartFolderBox();
    RegReadStrings(registry, SettingsKeys::MaskHistory, MaskHistory);
    for (const std::string& mask : MaskHistory.Items()) ComboBox2->addItem(DisplayText(mask));
    ComboBox2->setEditText("");
    Action(TCommandId::StayOnTopAction)->setChecked(ReadRequiredInteger(registry, SettingsKeys::StayOnTop) != 0);
    ApplyStayOnTop();
    KindFilter = ReadRequiredInteger(registry, SettingsKeys::Filter);
    RegReadInteger(registry, SettingsKeys::FoundLvHeight, FoundLvHeight,
                   SettingsKeys::FoundLvHeightDefault);
    RegReadString(registry, SettingsKeys::FileManager, FileManagerPath, "");
  } catch (const TSettingsStop&) {
    KindFilter = AllKindsFilter;
  }
  for (const auto& [id, bit] : KindCommands) Action(id)->setChecked((KindFilter & bit) != 0);
  // Read only, and read whatever else the key lacks: no dialog sets it, no save writes it.
  RegReadInteger(registry, SettingsKeys::LegacyCodePage, LegacyCodePage,
                 SettingsKeys::LegacyCodePageDefault);
  registry.CloseKey();
  Action(TCommandId::RunFileManager)->setVisible(FileManagerAvailable());
  return true;
}

bool TBCBTarnwickForm::LoadOldDirHistory(TRegistry& registry) {
  int count = 0;
  if (!RegReadInteger(registry, SettingsKeys::OldDirHistoryCount, count, 0)) return false;
  count = std::min(count, SettingsKeys::OldDirHistoryMax);
  for (int i = 0; i < count; ++i) {
    std::string folder;
    const std::string name = SettingsKeys::OldDirHistoryItem + std::to_string(i);
    if (registry.ValueExists(name) && !RegReadString(registry, name, folder, "")) return false;
    DirHistory.Add(folder);
  }
  return true;
}

bool TBCBTarnwickForm::SaveSettings() {
  // One registry object: every value of this save reaches the store as one atomic update.
  TRegistry registry;
  if (!registry.OpenKey(SettingsKeys::WindowKey, true)) return false;
  const QRect bounds = geometry();
  RegWriteInteger(registry, SettingsKeys::Left, bounds.left());
  RegWriteInteger(registry, SettingsKeys::Top, bounds.top());
  RegWriteInteger(registry, SettingsKeys::Width, bounds.width());
  RegWriteInteger(registry, SettingsKeys::Height, bounds.height());
  // Always written, so the next load never stops on it: the saved width while the view is hidden.
  RegWriteInteger(registry, SettingsKeys::Panel1Width, FileViewShown() ? Panel1->width() : SavedTreeWidth);
  RegWriteStrings(registry, SettingsKeys::DirHistory, DirHistory);
  RegWriteStrings(registry, SettingsKeys::MaskHistory, MaskHistory);
  RegWriteInteger(registry, SettingsKeys::StayOnTop, Action(TCommandId::StayOnTopAction)->isChecked() ? 1 : 0);
  RegWriteInteger(registry, SettingsKeys::Filter, KindFilter);
  RegWriteString(registry, SettingsKeys::FileManager, FileManagerPath);
  if (ListView1->isVisible()) FoundLvHeight = ListView1->height();
  RegWriteInteger(registry, SettingsKeys::FoundLvHeight, FoundLvHeight);
  registry.CloseKey();
  return true;
}

std::string TBCBTarnwickForm::ReadIdeSettings(const std::string& version) {
  const std::string ideKey = std::string(SettingsKeys::IdeKeyBase) + "\\" + version;
  const std::optional<std::string> rootDir = ReadIdeRootDir(version);
  if (!rootDir) return "";
  IdeVersionKey = version;

  TRegistry user(HKEY_CURRENT_USER);
  if (user.OpenKeyReadOnly(ideKey + SettingsKeys::IdeEditorOptions)) {
    try {
      // A missing font reads as an empty name; a missing or bad tab width is a failure.
      const std::string font = user.ReadString(SettingsKeys::IdeEditorFont);
      const std::string tabs = user.ReadString(SettingsKeys::IdeTabStops);
      char* end = nullptr;
      const long width = std::strtol(tabs.c_str(), &end, 10);
      if (tabs.empty() || *end != 0 || width <= 0 || width > 64) throw ERegistryException("tabs");
      EditorFontName = font;
      EditorTabWidth = static_cast<int>(width);
    } catch (const ERegistryException&) {
      EditorFontName = "fixedsys";
      EditorTabWidth = 4;
    }
    user.CloseKey();
  }
  return *rootDir;
}
