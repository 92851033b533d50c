/*
 * Turns the command line into one run of the IDE and its exit status. RunIdeCommand parses the
 * arguments, then prints the help, lists the experts on an offscreen display, or runs the host
 * with its windows. Both host runs make the QApplication and the settings first, then the host,
 * then load the packages, and only then look for what the packages added. Status 2 stands for
 * wrong usage or, in the listing, a package that failed; 1 for a screenshot that was not written.
 */
#include "IdeCommand.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppBuilderForm.h"
#include "ExpertListing.h"
#include "FileSystem.h"
#include "IdeHost.h"
#include "IdeSettings.h"
#include "KnownPackages.h"

namespace {

const char* const PackageFileName = "libbcbtarnwick.so";
const char* const PackageDescription = "KLD BCB Tarnwick";
// RunHost finds the action by this name, so it must equal the one the package gives it; a mismatch
// shows only as the "no package offers" message.
const char* const TarnwickActionName = "KLDBCBTarnwick_Action";
// The IDE's own key, which the package reads its settings under.

struct TIdeOptions {
  bool Help = false;
  bool ListExperts = false;
  bool RunTarnwick = false;
  std::string Package;
  std::string Screenshot;
  std::vector<std::string> Files;
};

// False means wrong usage. An option that takes a value but comes last, such as a closing
// "--package", fails its i + 1 < argc test and ends in the last branch. The value is taken
// whatever it looks like, and a repeated option keeps the last one. After "--" even "-a.cpp" is a
// file.
bool ParseOptions(int argc, char** argv, TIdeOptions& options) {
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (filesOnly || arg.empty() || arg[0] != '-') {
      options.Files.push_back(arg);
    } else if (arg == "--") {
      filesOnly = true;
    } else if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--list-experts") {
      options.ListExperts = true;
    } else if (arg == "--tarnwick") {
      options.RunTarnwick = true;
    } else if (arg == "--package" && i + 1 < argc) {
      options.Package = argv[++i];
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.Screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

void PrintHelp() {
  std::printf(
      "tarnwick-ide %s: a small IDE that loads the BCB Tarnwick package\n"
      "\n"
      "usage:\n"
      "  tarnwick-ide [--package PATH] [--tarnwick] [--screenshot FILE] [FILE...]\n"
      "      Opens the IDE with the FILEs: a .bpg as the project group, a .bpr or .bpk as a\n"
      "      project, any other in an editor. It loads the packages listed under\n"
      "      \"Known Packages\" (the first start adds BCB Tarnwick's), or only PATH with\n"
      "      --package. --tarnwick runs \"&Tarnwick ...\" at start; --screenshot writes a\n"
      "      picture of the front window once started, then ends.\n"
      "  tarnwick-ide --list-experts [--package PATH]\n"
      "      Loads the packages, prints one line per expert (name, identifier, shortcut text\n"
      "      and code, its menu item among its neighbours), unloads them. Needs no display.\n"
      "      Exit status 2 when a package cannot be loaded.\n"
      "  tarnwick-ide --help  this text\n",
      TARNWICK_VERSION);
}

// Call it only once the QApplication exists, which applicationDirPath needs. With --package the
// list of known packages is not consulted at all.
std::vector<std::string> PackagesToLoad(const TIdeOptions& options) {
  if (!options.Package.empty()) return {options.Package};
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  return KnownPackages(DefaultPackagePath(folder), PackageDescription);
}

// Loads every package; false when one fails (its reason on standard error).
bool LoadPackages(TIdeHost& host, const std::vector<std::string>& paths) {
  // The first failure clears it for good, while the loop goes on, so one bad package does not keep
  // out those after it.
  bool loaded = true;
  for (const std::string& path : paths) {
    std::string error;
    if (!host.LoadPackage(path, error)) {
      std::fprintf(stderr, "tarnwick-ide: %s\n", error.c_str());
      loaded = false;
    }
  }
  return loaded;
}

int ListExperts(const TIdeOptions& options) {
  TIdeHost host;
  const bool loaded = LoadPackages(host, PackagesToLoad(options));
  // Must run before UnloadPackages, which takes away the experts it reads. Packages that did load
  // are listed even when another failed.
  for (const QString& line : ExpertListing(host)) std::printf("%s\n", line.toUtf8().constData());
  host.UnloadPackages();
  return loaded ? 0 : 2;
}

// Runs the event queue 50 times so that windows just shown can lay out and paint before the grab.
// The picture is of the active window, else of a visible BCBTarnwickForm (the last one found),
// else of the first top-level widget; with no widget at all the result is 1.
int TakeScreenshot(const std::string& file) {
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  QWidget* front = QApplication::activeWindow();
  if (!front) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
      if (window->isVisible() && window->objectName() == "BCBTarnwickForm") front = window;
  }
  if (!front) front = QApplication::topLevelWidgets().value(0);
  const bool saved = front && front->grab().save(QString::fromStdString(file));
  if (!saved) std::fprintf(stderr, "tarnwick-ide: could not write %s\n", file.c_str());
  return saved ? 0 : 1;
}

// The files open after the packages have loaded, and --tarnwick comes last, so its action exists
// and the files are open when it runs. A package that fails is only reported here; the IDE starts
// without it.
int RunHost(const TIdeOptions& options, int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarnwick IDE");
  EnsureIdeSettings();
  // Declared after the application, so it is destroyed before it, as widgets must be.
  TIdeHost host;
  // Ends the event loop with the main window even while edit windows are open; Qt by itself would
  // wait for the last window.
  host.MainWindow()->OnClosed = [] { QCoreApplication::quit(); };
  host.MainWindow()->show();
  LoadPackages(host, PackagesToLoad(options));
  for (const std::string& file : options.Files) host.OpenAnyFile(file);
  if (options.RunTarnwick) {
    if (TAction* tarnwick = host.ActionList()->Find(TarnwickActionName))
      tarnwick->Execute();
    else
      std::fprintf(stderr, "tarnwick-ide: no package offers \"&Tarnwick ...\"\n");
  }
  int result = 0;
  if (!options.Screenshot.empty())
    result = TakeScreenshot(options.Screenshot);
  else
    result = QApplication::exec();
  host.UnloadPackages();
  return result;
}

}  // namespace

// The installed path is taken only when it exists and the one beside does not. With neither
// present the answer is the path beside the executable, so the result need not name an existing
// file.
std::string DefaultPackagePath(const std::string& executableFolder) {
  const std::string beside = executableFolder + "/" + PackageFileName;
  const std::string installed = executableFolder + "/../lib/tarnwick/" + PackageFileName;
  return FileExists(installed) && !FileExists(beside) ? installed : beside;
}

// All arguments are parsed before any is acted on, so an unknown option beats --help, and --help
// beats --list-experts.
int RunIdeCommand(int argc, char** argv) {
  TIdeOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: tarnwick-ide [--package PATH] [--tarnwick] [FILE...]\n"
                         "       tarnwick-ide --list-experts [--package PATH]\n");
    return 2;
  }
  if (options.Help) {
    PrintHelp();
    return 0;
  }
  if (options.ListExperts) {
    // Headless: no display is needed, or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform while the application object is built, so QT_QPA_PLATFORM has to be
    // set before this.
    QApplication app(argc, argv);
    EnsureIdeSettings();
    return ListExperts(options);
  }
  return RunHost(options, argc, argv);
}
