// The main window's stored settings and the IDE's settings it reads.
#include <QComboBox>
#include <QSplitter>
#include <QTreeWidget>
#include <cstdlib>

#include "BCBTarnwickForm.h"
#include "ConfigFolder.h"
#include "DisplayText.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "SettingsKeys.h"
#include "SysUtils.h"

namespace {

// A missing or mistyped integer ends the protected part of the load.
struct TSettingsStop {};

int ReadRequiredInteger(TRegistry& registry, const char* name) {
  int value = 0;
  if (!RegReadInteger(registry, name, value, 0)) throw TSettingsStop{};
  return value;
}

}  // namespace

std::string ExpertsIniPath;

std::string DefaultExpertsIniPath(const std::string& ideRootDir) {
  if (!ideRootDir.empty())
    return IncludeTrailingPathDelimiter(ideRootDir) + "Bin/" + SettingsKeys::ExpertsIniName;
  // No IDE install folder (the normal case here): the INI file lives with our settings.
  return IncludeTrailingPathDelimiter(ConfigFolder()) + SettingsKeys::ExpertsIniName;
}

bool TBCBTarnwickForm::LoadSettings() {
  using namespace SettingsKeys;
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(WindowKey)) return false;
  try {
    const int left = ReadRequiredInteger(registry, Left);
    const int top = ReadRequiredInteger(registry, Top);
    const int width = ReadRequiredInteger(registry, Width);
    const int height = ReadRequiredInteger(registry, Height);
    setGeometry(left, top, width, height);
    const int treeWidth = ReadRequiredInteger(registry, Panel1Width);
    Splitter1->setSizes({treeWidth, std::max(1, width - treeWidth - Splitter1->handleWidth())});
    SavedTreeWidth = treeWidth;
    if (!RegReadStrings(registry, SettingsKeys::DirHistory, DirHistory)) LoadOldDirHistory(registry);
    FillStartFolderBox();
    RegReadStrings(registry, SettingsKeys::MaskHistory, MaskHistory);
    for (const std::string& mask : MaskHistory.Items()) ComboBox2->addItem(DisplayText(mask));
    ComboBox2->setEditText("");
    Action("StayOnTopAction")->setChecked(ReadRequiredInteger(registry, StayOnTop) != 0);
    ApplyStayOnTop();
    KindFilter = ReadRequiredInteger(registry, Filter);
    int resultsHeight = FoundLvHeightDefault;
    RegReadInteger(registry, FoundLvHeight, resultsHeight, FoundLvHeightDefault);
    Splitter2->setSizes({std::max(1, height - resultsHeight), resultsHeight});
    RegReadString(registry, FileManager, FileManagerPath, "");
  } catch (const TSettingsStop&) {
    KindFilter = AllKindsFilter;
  }
  const std::pair<const char*, int> kinds[] = {
      {"IncludePGAction", 1},   {"IncludeProjectsAction", 2}, {"IncludeCppAction", 4},
      {"IncludeHeaderAction", 8}, {"IncludeBPKAction", 16},   {"IncludeDelphiAction", 32}};
  for (const auto& [name, bit] : kinds) Action(name)->setChecked((KindFilter & bit) != 0);
  registry.CloseKey();
  Action("RunFileManager")->setVisible(!FileManagerPath.empty());
  return true;
}

bool TBCBTarnwickForm::LoadOldDirHistory(TRegistry& registry) {
  using namespace SettingsKeys;
  int count = 0;
  if (!RegReadInteger(registry, OldDirHistoryCount, count, 0)) return false;
  count = std::min(count, OldDirHistoryMax);
  for (int i = 0; i < count; ++i) {
    std::string folder;
    const std::string name = OldDirHistoryItem + std::to_string(i);
    if (registry.ValueExists(name) && !RegReadString(registry, name, folder, "")) return false;
    DirHistory.Add(folder);
  }
  return true;
}

bool TBCBTarnwickForm::SaveSettings() {
  using namespace SettingsKeys;
  // One registry object: every value of this save reaches the store as one atomic update.
  TRegistry registry;
  if (!registry.OpenKey(WindowKey, true)) return false;
  const QRect bounds = geometry();
  RegWriteInteger(registry, Left, bounds.left());
  RegWriteInteger(registry, Top, bounds.top());
  RegWriteInteger(registry, Width, bounds.width());
  RegWriteInteger(registry, Height, bounds.height());
  // Always written, so the next load never stops on it: the saved width while the view is hidden.
  RegWriteInteger(registry, Panel1Width, FileViewShown() ? Panel1->width() : SavedTreeWidth);
  RegWriteStrings(registry, SettingsKeys::DirHistory, DirHistory);
  RegWriteStrings(registry, SettingsKeys::MaskHistory, MaskHistory);
  RegWriteInteger(registry, StayOnTop, Action("StayOnTopAction")->isChecked() ? 1 : 0);
  RegWriteInteger(registry, Filter, KindFilter);
  RegWriteString(registry, FileManager, FileManagerPath);
  RegWriteInteger(registry, FoundLvHeight,
                  ListView1->isVisible() ? ListView1->height() : Splitter2->sizes().value(1, FoundLvHeightDefault));
  registry.CloseKey();
  return true;
}

std::string TBCBTarnwickForm::ReadIdeSettings(const std::string& version) {
  using namespace SettingsKeys;
  const std::string ideKey = std::string(IdeKeyBase) + "\\" + version;
  TRegistry machine(HKEY_LOCAL_MACHINE);
  if (!machine.OpenKeyReadOnly(ideKey + "\\")) return "";
  IdeVersionKey = version;
  std::string rootDir;
  RegReadString(machine, IdeRootDir, rootDir, "");
  machine.CloseKey();

  TRegistry user(HKEY_CURRENT_USER);
  if (user.OpenKeyReadOnly(ideKey + IdeEditorOptions)) {
    try {
      // A missing font reads as an empty name; a missing or bad tab width is a failure.
      const std::string font = user.ReadString(IdeEditorFont);
      const std::string tabs = user.ReadString(IdeTabStops);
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
  return rootDir;
}
