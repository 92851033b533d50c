#include "WindowCommand.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>

#include "BCBTarnwickForm.h"
#include "FileSystem.h"
#include "PackageContext.h"

namespace {

struct TWindowOptions {
  std::string Folder;
  std::string Screenshot;
};

bool ParseWindowOptions(int argc, char** argv, TWindowOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      options.Screenshot = argv[++i];
    } else if (arg == "--" && i + 1 == argc - 1) {
      options.Folder = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && options.Folder.empty()) {
      options.Folder = arg;
    } else {
      return false;
    }
  }
  return true;
}

// The folder made absolute, without a trailing delimiter (but for the root).
std::string AbsoluteFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(folder, error).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Shows the filled tree, writes a picture of the window and closes it.
int TakeScreenshot(TBCBTarnwickForm& form, const std::string& file) {
  if (QTreeWidgetItem* root = form.TreeView1->topLevelItem(0)) {
    root->setExpanded(true);
    for (int i = 0; i < root->childCount(); ++i) root->child(i)->setExpanded(true);
    form.TreeView1->setCurrentItem(root);
  }
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  const bool saved = form.grab().save(QString::fromStdString(file));
  form.close();
  if (!saved) std::fprintf(stderr, "tarnwick: could not write %s\n", file.c_str());
  return saved ? 0 : 1;
}

}  // namespace

int RunWhileShown(const TBCBTarnwickForm& form) {
  // Closed during the start-up scan (the close cancelled and joined it): no loop would ever
  // end, since the window's last close happened before the loop ran.
  if (!form.isVisible() && !form.HostOwned()) return 0;
  return QApplication::exec();
}

int RunWindowCommand(int argc, char** argv) {
  TWindowOptions options;
  if (!ParseWindowOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s\n", WindowCommandUsage);
    return 2;
  }
  if (!options.Folder.empty() && !DirectoryExists(options.Folder)) {
    std::fprintf(stderr, "tarnwick: not a folder: %s\n", options.Folder.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("BCB Tarnwick");
  TPackageContext package;
  TBCBTarnwickForm form;
  if (!options.Folder.empty()) {
    // The folder given goes to the top of the history, so the first scan is of it.
    form.DirHistory.Add(AbsoluteFolder(options.Folder));
    form.FillStartFolderBox();
  }
  form.InitializeAndShow("5.0");
  if (!options.Screenshot.empty()) return TakeScreenshot(form, options.Screenshot);
  return RunWhileShown(form);
}
