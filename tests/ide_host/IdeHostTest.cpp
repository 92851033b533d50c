// The real host offscreen with the built package: load, run "&Tarnwick ...", unload and
// reload in one process; packages it must refuse; tarnwick-ide's command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QFontComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <fstream>
#include <iterator>

#include "AppBuilderForm.h"
#include "Application.h"
#include "DialogRunner.h"
#include "EditBuffer.h"
#include "EditWindow.h"
#include "ExpertListing.h"
#include "ExternalEditor.h"
#include "IdeHost.h"
#include "IdeSettings.h"
#include "KnownPackages.h"
#include "OptionsForms.h"
#include "RecordingEditor.h"
#include "Registry.h"
#include "TempConfig.h"

namespace {

// Exercises the host in two ways: in this process, through a TIdeHost the test builds itself, and
// as a child process run by RunIde, whose exit code and output are compared. Both sides share the
// temporary configuration held by the fixture, so a registry value written in a test is there for
// a host started afterwards. Message boxes are recorded and answered with OK. A dialog runner is
// set by the test that needs it.
class IdeHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetMessageBoxRunner([this](const TMessageBox& box) {
      Boxes.push_back(box);
      return int(mrOk);
    });
  }
  // The recorder captures this fixture and must not outlive it. Hosts are locals of the tests, so
  // they are already gone when this runs.
  void TearDown() override { SetMessageBoxRunner(nullptr); }
  // Lets the windows settle and the posted work run.
  static void Settle() {
    // Several rounds, because handling one event may post another; the fixed count keeps the loop
    // finite.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  // Searches the top-level windows by object name, so the test needs neither the window's class
  // nor a pointer from the package. Null once the window is destroyed.
  QWidget* TarnwickWindow() const {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "BCBTarnwickForm") return window;
    return nullptr;
  }
  TTempConfig Config;
  std::vector<TMessageBox> Boxes;
};

struct TRun {
  // Stays -1 for a run that did not end normally, which no expected exit code matches.
  int Code = -1;
  std::string Out;
  std::string Err;
};

// Runs the host; defaultHelp stands for the machine's C++ reference (none unless given).
TRun RunIde(const QStringList& arguments, const std::string& configHome, const QString& defaultHelp = "") {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without a display or a chosen Qt platform in its environment, the child has to manage headless
  // by itself.
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.remove("QT_QPA_PLATFORM");
  // Points the child at the test's own configuration, so it sees what the test wrote and leaves
  // the user's settings alone.
  environment.insert("TARNWICK_CONFIG_HOME", QString::fromStdString(configHome));
  environment.insert("TARNWICK_DEFAULT_HELP", defaultHelp);
  process.setProcessEnvironment(environment);
  process.start(TARNWICK_IDE_BINARY, arguments);
  // Bounds the wait to 20 seconds, so a hanging child can't block the test run forever.
  process.waitForFinished(20000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

}  // namespace

TEST_F(IdeHostTest, TheMainWindowAndItsMenus) {
  TIdeHost host;
  EXPECT_EQ(host.MainWindow()->objectName(), "AppBuilder");
  EXPECT_TRUE(host.MainWindow()->windowTitle().startsWith("Tarnwick IDE"));
  for (const char* name : {"FileClosedFilesItem", "HelpCustomizeItem", "ViewToggleFormItem",
                           "FileOpenItem", "FileExitItem", "HelpContentsItem", "HelpKeywordItem"})
    EXPECT_NE(FindMenuItem(host.MainMenu(), name), nullptr) << name;
  host.ActionList()->Update();
  TAction* toggle = host.Command("ViewToggleFormCommand");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isEnabled()) << "our editors show text only";
  EXPECT_EQ(Application().FindComponent("AppBuilder"), host.MainWindow()) << "found by name";
  // The lookup is case-sensitive: the same name in lower case finds nothing.
  EXPECT_EQ(Application().FindComponent("appbuilder"), nullptr);
  // The services answer while a host exists, without the test passing the host to them.
  EXPECT_TRUE(IdeServicesAvailable());
  EXPECT_TRUE(IdeService<INTAServices>());
  EXPECT_TRUE(IdeService<IOTAEditorServices>());
}

TEST_F(IdeHostTest, LoadRunTarnwickUnloadAndReloadInOneProcess) {
  TTempFolder tree;
  tree.Write("Unit1.cpp", "int x;\n");
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\KLD\\BCB Tarnwick", true));
    registry.WriteInteger("Left", 10);
  }
  TIdeHost host;
  host.MainWindow()->show();
  // The second round repeats the first in the same process, so anything the unload leaves behind,
  // such as an action, a menu item or a window, shows up as a difference.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::string error;
    TLoadedPackage* package = host.LoadPackage(TARNWICK_PACKAGE, error);
    ASSERT_NE(package, nullptr) << error;
    EXPECT_EQ(package->Description, "KLD BCB Tarnwick");
    const QStringList listing = ExpertListing(host);
    ASSERT_EQ(listing.size(), 1);
    // The fields are separated by tabs: the expert's name, its ID, its shortcut as text and
    // number, and its menu place with the items around it. "(none) 0" stands for no shortcut.
    EXPECT_EQ(listing[0].toStdString(),
              "BCB Tarnwick\tKLD.BCB_TARNWICK_EXPERT\t(none) 0\tFile > FileClosedFilesItem | - | &Tarnwick ...");
    TAction* tarnwick = host.ActionList()->Find("KLDBCBTarnwick_Action");
    ASSERT_NE(tarnwick, nullptr);
    EXPECT_GE(tarnwick->ImageIndex, 0);
    EXPECT_TRUE(host.MainWindow()->actions().contains(tarnwick)) << "it works in the host's windows";
    ASSERT_TRUE(tarnwick->Execute());
    // Lets the window finish showing before it is looked up and checked.
    Settle();
    QWidget* window = TarnwickWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->actions().contains(tarnwick)) << "the package's window keeps its own keys";
    EXPECT_FALSE(window->actions().contains(host.Command("FileOpenCommand")));
    window->close();
    Settle();
    // Closing the window comes first, but only the unload has to destroy it; the lookup below goes
    // by existence, not visibility.
    host.UnloadPackages();
    EXPECT_EQ(TarnwickWindow(), nullptr) << "the window goes with the package";
    EXPECT_EQ(host.ActionList()->Find("KLDBCBTarnwick_Action"), nullptr);
    EXPECT_EQ(FindMenuItem(host.MainMenu(), "KLDBCBTarnwick"), nullptr);
    // The count is the host's own: an item or separator left over from the package would raise it
    // above 8.
    EXPECT_EQ(FindMenuItem(host.MainMenu(), "FileMenu")->Count(), 8) << "its separator went too";
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(IdeHostTest, PackagesTheHostRefusesWhole) {
  TIdeHost host;
  struct TCase {
    std::string Path;
    std::string Reason;
  };
  // The cases fail at different stages: the file can't be loaded, it loads but is no package, its
  // interface version doesn't fit, and its registration throws.
  const TCase cases[] = {
      {Config.Folder() / "missing.so", "cannot load"},
      {TARNWICK_RUNTIME_LIBRARY, "is no package"},
      {ODD_VERSION_PACKAGE, "interface version 999"},
      {ODD_THROWING_PACKAGE, "Register of unit ThrowingUnit failed: no room"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    // A new string for each case, so a reason left by the previous package can't satisfy the
    // search.
    std::string error;
    EXPECT_EQ(host.LoadPackage(c.Path, error), nullptr);
    EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    // A refusal must leave no entry, even when the package got as far as registering. The next
    // case uses the same host.
    EXPECT_TRUE(host.Packages().Packages().empty());
  }
}

TEST_F(IdeHostTest, KnownPackagesFirstStartAddsOurs) {
  // With no key yet, the call both returns our package and records it; the block below reads the
  // record back.
  EXPECT_EQ(KnownPackages("/opt/a/libbcbtarnwick.so", "KLD BCB Tarnwick"),
            std::vector<std::string>{"/opt/a/libbcbtarnwick.so"});
  {
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly(KnownPackagesKey));
    EXPECT_EQ(registry.ReadString("/opt/a/libbcbtarnwick.so"), "KLD BCB Tarnwick");
  }
  // Later starts load what the key lists, also when the user removed ours.
  {
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(KnownPackagesKey, false));
    // The key remains but no longer lists ours, so the next call has to respect the removal and
    // return only the other entry.
    registry.DeleteValue("/opt/a/libbcbtarnwick.so");
    registry.WriteString("/opt/b/other.so", "Other");
  }
  EXPECT_EQ(KnownPackages("/opt/a/libbcbtarnwick.so", "KLD BCB Tarnwick"),
            std::vector<std::string>{"/opt/b/other.so"});
}

TEST_F(IdeHostTest, EditorsKeepEncodingAndLineEndsAndCountColumnsOnScreen) {
  TIdeHost host;
  TTempFolder folder;
  // The byte E9 followed by "t" is not valid UTF-8, so this file can only survive if the host
  // falls back to a single-byte encoding and remembers it for the save.
  const std::string latin = folder.Write("Legacy.cpp", std::string("int \xE9t\xE9;\r\n\tint x;\r\n"));
  std::string error;
  TEditBuffer* buffer = host.OpenFile(latin, error);
  ASSERT_NE(buffer, nullptr) << error;
  EXPECT_EQ(host.EditWindow(0)->objectName(), "EditWindow0");
  EXPECT_EQ(host.TopBuffer(), buffer);
  ASSERT_TRUE(buffer->MoveTo(2, 9));  // after the tab (8 columns) the "i" of int
  EXPECT_EQ(buffer->Row(), 2);
  EXPECT_EQ(buffer->Column(), 9);
  EXPECT_EQ(buffer->Read(3), "int");
  // In "int été;" the word covers columns 5 to 7, so column 6 is its middle letter.
  ASSERT_TRUE(buffer->MoveTo(1, 6));  // inside the word "\xE9t\xE9"
  // Without mmSkipRight the move goes left, here from column 6 to 5. With it, the move goes from 5
  // to 8, the column of the semicolon.
  buffer->MoveCursor(mmSkipWord);
  EXPECT_EQ(buffer->Column(), 5) << "leftwards to the word's first character";
  buffer->MoveCursor(mmSkipRight | mmSkipWord);
  EXPECT_EQ(buffer->Column(), 8) << "rightwards just past it";
  SetDialogRunner([](QDialog& dialog) {
    auto* find = qobject_cast<QInputDialog*>(&dialog);
    if (find) find->setTextValue("x;");
    // Rejects a dialog that isn't the expected input box, so the search then selects nothing and
    // the check on the selection fails.
    return find ? int(QDialog::Accepted) : int(QDialog::Rejected);
  });
  ASSERT_TRUE(host.Command("SearchFindCommand")->Execute());
  // This fixture's TearDown resets only the message box runner, so a test that sets a dialog
  // runner clears it itself.
  SetDialogRunner(nullptr);
  EXPECT_EQ(buffer->selectedText(), "x;") << "Search > Find selects the text";
  EXPECT_TRUE(buffer->SaveFile(error)) << error;
  std::ifstream saved(latin, std::ios::binary);
  // Read in binary mode, so that the CRLF pairs and the E9 bytes are compared exactly as stored.
  const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("int \xE9t\xE9;\r\n\tint x;\r\n")) << "the same bytes and line ends";

  // A closed buffer that is still held answers empty.
  TIntfPtr<IOTAEditBuffer> top = IdeService<IOTAEditorServices>()->GetTopBuffer();
  ASSERT_TRUE(top);
  TIntfPtr<IOTAEditPosition> position = top->GetEditPosition();
  ASSERT_TRUE(position);
  EXPECT_EQ(position->GetRow(), 2) << "the caret after the text found";
  // Both interfaces are still held when their buffer closes. Afterwards the name is empty, a new
  // position is null, and the old position reports row 0, which is no real row, and refuses to
  // move.
  host.Command("FileCloseCommand")->trigger();
  EXPECT_EQ(top->GetFileName(), "");
  EXPECT_FALSE(top->GetEditPosition());
  EXPECT_EQ(position->GetRow(), 0);
  EXPECT_FALSE(position->Move(1, 1));
  EXPECT_EQ(host.ClosedFiles(), std::vector<std::string>{latin}) << "for File > Reopen";
}

TEST_F(IdeHostTest, CommandLineListsExpertsHeadlessAndReportsLoadFailures) {
  const TRun help = RunIde({"--help"}, Config.Path());
  EXPECT_EQ(help.Code, 0);
  for (const char* option : {"--package", "--tarnwick", "--list-experts"})
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;

  const TRun list = RunIde({"--list-experts", "--package", TARNWICK_PACKAGE}, Config.Path());
  EXPECT_EQ(list.Code, 0) << list.Err;
  // Standard output is compared whole, so a stray message there would break the listing for a
  // caller that parses it.
  EXPECT_EQ(list.Out, "BCB Tarnwick\tKLD.BCB_TARNWICK_EXPERT\t(none) 0\t"
                      "File > FileClosedFilesItem | - | &Tarnwick ...\n");

  // The first start without --package adds ours to the known packages and loads it.
  const TRun known = RunIde({"--list-experts"}, Config.Path());
  EXPECT_EQ(known.Code, 0) << known.Err;
  // The package chosen by default must give the same listing as the one named on the command line.
  EXPECT_EQ(known.Out, list.Out);

  // A package that can't be used gives exit code 2, a message on standard error with the program's
  // name in front, and nothing on standard output.
  for (const QString& bad : {QString::fromStdString(Config.Folder() / "none.so"),
                             QString(ODD_VERSION_PACKAGE), QString(TARNWICK_RUNTIME_LIBRARY)}) {
    const TRun failed = RunIde({"--list-experts", "--package", bad}, Config.Path());
    EXPECT_EQ(failed.Code, 2) << bad.toStdString();
    EXPECT_NE(failed.Err.find("tarnwick-ide: "), std::string::npos);
    EXPECT_EQ(failed.Out, "");
  }
  // An option it doesn't know ends with the same code as a package it can't load.
  EXPECT_EQ(RunIde({"--bogus"}, Config.Path()).Code, 2);
}

TEST_F(IdeHostTest, WithAHelpCollectionThePackageListsTheHelpExpertSecond) {
  // The fixture's path reaches the child through TARNWICK_DEFAULT_HELP; the other runs pass an
  // empty value there and list one expert only.
  const TRun list = RunIde({"--list-experts", "--package", TARNWICK_PACKAGE}, Config.Path(), HELP_FIXTURE);
  EXPECT_EQ(list.Code, 0) << list.Err;
  // The order matters: the help expert comes second. Its shortcut number is the Alt flag plus the
  // key code of F1, 32768 + 112 = 32880, and its menu item sits between two separators.
  EXPECT_EQ(list.Out, "BCB Tarnwick\tKLD.BCB_TARNWICK_EXPERT\t(none) 0\t"
                      "File > FileClosedFilesItem | - | &Tarnwick ...\n"
                      "KLD BCB MSDN Help\tKLD.BCB_MSDN_HELP_EXPERT\tAlt+F1 32880\t"
                      "Help > HelpCustomizeItem | - | &C++ Reference | -\n");
}

TEST_F(IdeHostTest, ANewShortcutSurvivesARestartOfTheHost) {
  {
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey("KLD.BCB_TARNWICK_EXPERT", true));
    // The value's name is the expert's ID with "ShortCut" appended. The number is the Ctrl flag
    // plus the numeric pad's plus key, 16384 + 107 = 16491, which the listing shows as "Ctrl+Num
    // +".
    registry.WriteInteger("KLD.BCB_TARNWICK_EXPERTShortCut", 16491);
  }
  // The block above has ended, so the registry object is closed before the child process reads the
  // same configuration.
  const TRun list = RunIde({"--list-experts", "--package", TARNWICK_PACKAGE}, Config.Path());
  EXPECT_EQ(list.Code, 0) << list.Err;
  EXPECT_NE(list.Out.find("\tCtrl+Num + 16491\t"), std::string::npos) << list.Out;
}

TEST_F(IdeHostTest, SourcesOpenInTheExternalEditorOnceACommandAtItsPlace) {
  TIdeHost host;
  TTempFolder folder;
  TRecordingEditor editor(folder);
  const std::string file = folder.Write("a b.cpp", "int a;\n");
  // The file name has a space in it, yet the check below expects it as one argument: {file} must
  // not be split after it is filled in.
  ASSERT_TRUE(WriteExternalEditor({editor.Program(), "+{line}:{column} {file}"}));
  const TIntfPtr<IOTAActionServices> actions = IdeService<IOTAActionServices>();
  ASSERT_TRUE(actions);

  // Open, then move and show the buffer in the same command: one start, at that place.
  ASSERT_TRUE(actions->OpenFile(file));
  TIntfPtr<IOTAEditBuffer> buffer = IdeService<IOTAEditorServices>()->GetTopBuffer();
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->GetFileName(), file);
  // The file has a single line, but row 5 is passed on as asked; the position isn't limited to the
  // text when an external editor is used.
  ASSERT_TRUE(buffer->GetEditPosition()->Move(5, 2));
  buffer->Show();
  // The start is posted rather than made inside OpenFile, which is what lets the Move and Show
  // that follow still decide the place.
  Settle();
  EXPECT_EQ(editor.Arguments(), (std::vector<std::string>{"+5:2", file}));
  EXPECT_EQ(buffer->GetFileName(), "") << "held after its command: empty";
  EXPECT_EQ(host.EditWindowCount(), 0) << "no host editor opened";

  // A move without a show leaves the start at 1:1.
  ASSERT_TRUE(actions->OpenFile(file));
  // Nothing calls Show here, so the moved position is dropped and the editor starts at row 1,
  // column 1.
  IdeService<IOTAEditorServices>()->GetTopBuffer()->GetEditPosition()->Move(9, 9);
  Settle();
  EXPECT_EQ(editor.Arguments(), (std::vector<std::string>{"+1:1", file}));

  // Unbalanced arguments: refused, nothing started.
  ASSERT_TRUE(WriteExternalEditor({editor.Program(), "\"{file}"}));
  std::string error;
  // The template opens a quote and never closes it. The error comes back from the call itself,
  // before a program is started.
  EXPECT_FALSE(host.OpenSource(file, error));
  EXPECT_NE(error.find("unbalanced"), std::string::npos);
  Settle();
  EXPECT_FALSE(editor.Started());
}

TEST_F(IdeHostTest, ToolsOptionsStoreWhatThePackageReads) {
  TIdeHost host;
  // Handles both option dialogs; the cast tells which one is open, and accepting it makes the form
  // store its values.
  SetDialogRunner([](QDialog& dialog) {
    if (auto* environment = qobject_cast<TEnvironmentOptionsForm*>(&dialog)) {
      // With nothing stored yet, the arguments field offers just the file.
      EXPECT_EQ(environment->EditorArguments->text(), "{file}");
      environment->RootDir->setText("/opt/cbuilder5");
      environment->EditorProgram->setText("/usr/bin/kate");
      environment->EditorArguments->setText("--line {line} {file}");
    } else if (auto* editor = qobject_cast<TEditorOptionsForm*>(&dialog)) {
      editor->FontBox->setEditText("Courier New");
      editor->TabStops->setValue(3);
    }
    return int(QDialog::Accepted);
  });
  host.Command("ToolsEnvironmentOptionsCommand")->trigger();
  host.Command("ToolsEditorOptionsCommand")->trigger();
  SetDialogRunner(nullptr);
  const TExternalEditor editor = ReadExternalEditor();
  EXPECT_EQ(editor.Program, "/usr/bin/kate");
  EXPECT_EQ(editor.Arguments, "--line {line} {file}");
  // The root folder is kept under the machine key, while the font and tab stops belong to the user
  // key.
  TRegistry machine(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(machine.OpenKeyReadOnly("\\SOFTWARE\\Borland\\C++Builder\\5.0"));
  EXPECT_EQ(machine.ReadString("RootDir"), "/opt/cbuilder5");
  TRegistry user(HKEY_CURRENT_USER);
  ASSERT_TRUE(user.OpenKeyReadOnly("\\SOFTWARE\\Borland\\C++Builder\\5.0\\Editor\\Options"));
  EXPECT_EQ(user.ReadString("Editor Font"), "Courier New");
  // Stored as text although the form uses a spin box: 3 is read back as "3".
  EXPECT_EQ(user.ReadString("Tab Stops"), "3");
  EXPECT_TRUE(Boxes.empty());
}

// The host's start leaves the editor options the package reads, so that the viewer and the
// host's editors expand tabs alike; options the user set are kept.
TEST_F(IdeHostTest, StartLeavesTheEditorOptionsThePackageReads) {
  const char* const optionsKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0\\Editor\\Options";
  // The first call finds no settings and writes the defaults, tab stops of 8 and Courier, which
  // the block below reads back.
  EnsureIdeSettings();
  TRegistry machine(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(machine.KeyExists("\\SOFTWARE\\Borland\\C++Builder\\5.0"));
  {
    TRegistry user(HKEY_CURRENT_USER);
    ASSERT_TRUE(user.OpenKeyReadOnly(optionsKey));
    EXPECT_EQ(user.ReadString("Tab Stops"), "8");
    EXPECT_EQ(user.ReadString("Editor Font"), "Courier");
  }
  {
    TRegistry user(HKEY_CURRENT_USER);
    ASSERT_TRUE(user.OpenKey(optionsKey, true));
    user.WriteString("Tab Stops", "3");
    // One value changed and one removed, so the second call is tested against both kinds of user
    // edit.
    user.DeleteValue("Editor Font");
  }
  // The key exists now, so the call must leave it as it is: the 3 isn't set back to 8, and the
  // deleted font isn't restored.
  EnsureIdeSettings();
  TRegistry user(HKEY_CURRENT_USER);
  ASSERT_TRUE(user.OpenKeyReadOnly(optionsKey));
  EXPECT_EQ(user.ReadString("Tab Stops"), "3");
  EXPECT_FALSE(user.ValueExists("Editor Font"));
}
