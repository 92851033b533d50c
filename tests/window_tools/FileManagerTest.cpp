// "Run file manager": the program, its arguments and working folder, hostile folder names,
// xdg-open through PATH and the failure message; a fake program records what it got.
#include <sys/stat.h>

#include <QTest>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "StartDetached.h"
#include "WindowTestUtil.h"

namespace {

// What the fake program was started with: its working folder, then its arguments.
using TRecord = std::vector<std::string>;

// The fake program runs detached, so it reports through a file: the script writes what it got to
// the path in an environment variable, and TakeRecord waits for that file. SetManager belongs
// after WriteCompleteSettings and before Create, the order each test here follows.
class FileManagerTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    SavedPath = getenv("PATH") ? getenv("PATH") : "";
    RecordFile = Bin / "record";
    setenv("TARNWICK_TEST_RECORD", RecordFile.c_str(), 1);
    // Bin comes first, so a fake xdg-open is found before an installed one. The system folders
    // stay because the script calls tr and mv by bare name.
    setenv("PATH", (Bin.Path() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", SavedPath.c_str(), 1);
    unsetenv("TARNWICK_TEST_RECORD");
    WindowTest::TearDown();
  }

  // A program that records its working folder and arguments, NUL-separated, then ends.
  std::string FakeProgram(const std::string& rel) {
    // The record is written under a ".part" name and then renamed, so the waiting test sees either
    // no record or a whole one. Line ends become NULs, so an argument holding a line end would be
    // split in two.
    const std::string path = Bin.Write(rel,
                                       "#!/bin/sh\n"
                                       "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } |"
                                       " tr '\\n' '\\0' > \"$TARNWICK_TEST_RECORD.part\"\n"
                                       "mv \"$TARNWICK_TEST_RECORD.part\" \"$TARNWICK_TEST_RECORD\"\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  // Waits a few seconds at most for the fake program's record; takes it.
  TRecord TakeRecord() {
    // 500 rounds of 10 ms make about five seconds. After that the open fails and the record comes
    // back empty, so a program that was not started fails the comparison instead of hanging the
    // test.
    for (int i = 0; i < 500 && !std::filesystem::exists(RecordFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(RecordFile, std::ios::binary);
    TRecord record;
    // Each part ends with a NUL, so the last one adds no empty entry: "/t/src", "-x" and "/t/src"
    // with their three NULs give three parts.
    for (std::string part; std::getline(in, part, '\0');) record.push_back(part);
    // Without this the next call would find the old record at once and not wait for the new one.
    std::filesystem::remove(RecordFile);
    return record;
  }
  void SetManager(const std::string& setting) {
    WriteSettings([&](TRegistry& registry) { registry.WriteString("File Manager", setting); });
  }

  TTempFolder Bin;
  std::string RecordFile;
  std::string SavedPath;
};

}  // namespace

TEST_F(FileManagerTest, HostileFolderNamesReachTheProgramAsOneUnchangedArgument) {
  const std::string program = FakeProgram("fm");
  // Each name holds something that a shell, an option parser or a text decoder could change: a
  // blank, quotes, a substitution, a separator, a leading dash, bytes that are not UTF-8, a
  // wildcard.
  const std::string names[] = {"with blank", "quo\"te's", "$(touch pwned)", "semi;colon", "-dash",
                               "bytes\xff\xfe", "*"};
  for (const std::string& name : names) Tree.Write(name + "/Unit1.cpp", "x");
  WriteCompleteSettings({Tree.Path()});
  SetManager(program);
  Create();
  Show();
  EXPECT_TRUE(Form->Action(TCommandId::RunFileManager)->isVisible());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A selected file stands for the folder that holds it, so both selections expect the same
    // record.
    for (const std::string& selected : {Path(name), Path(name + "/Unit1.cpp")}) {
      ASSERT_TRUE(Form->SelectPath(selected));
      ASSERT_TRUE(Execute(TCommandId::RunFileManager));
      // The first entry is the working folder, the second the single argument. Splitting "with
      // blank" at its blank would give three entries.
      EXPECT_EQ(TakeRecord(), (TRecord{Path(name), Path(name)}));
    }
  }
  EXPECT_TRUE(Boxes.empty());
  // A shell that ran the substitution would leave "pwned" in its working folder, so both the start
  // folder and the oddly named folder are searched.
  EXPECT_FALSE(std::filesystem::exists(Path("pwned")));
  EXPECT_FALSE(std::filesystem::exists(Path("$(touch pwned)") + "/pwned"));

  // Nothing selected: the start folder.
  Form->TreeView1->clearSelection();
  // In Qt clearing the selection leaves the current item in place, so that is dropped separately.
  Form->TreeView1->setCurrentItem(nullptr);
  Form->RunFileManagerExecute();
  EXPECT_EQ(TakeRecord(), (TRecord{Tree.Path(), Tree.Path()}));
}

TEST_F(FileManagerTest, TheSettingIsTheProgramOrACommandLineElseXdgOpen) {
  const std::string blank = FakeProgram("my fm/fm");
  FakeProgram("fm2");
  FakeProgram("xdg-open");
  Tree.Write("src/a.h");
  // Double quotes group words, while single quotes and $HOME stay as written: 'a b' arrives as two
  // arguments, "'a" and "b'".
  struct TCase {
    std::string Setting;
    TRecord Arguments;  // before the folder
  } cases[] = {
      {"  " + blank + "  ", {}},                              // names an executable, blanks and all
      {"fm2 --new-window \"two words\" $HOME 'a b'", {"--new-window", "two words", "$HOME", "'a", "b'"}},
      {"\"" + blank + "\" -x", {"-x"}},
      {"", {}},                                               // xdg-open through PATH
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Setting);
    WriteCompleteSettings({Tree.Path()});
    SetManager(c.Setting);
    Create();
    Show();
    EXPECT_TRUE(Form->Action(TCommandId::RunFileManager)->isVisible());
    Select("src/a.h");
    ASSERT_TRUE(Execute(TCommandId::RunFileManager));
    // For the fm2 case the record is src, --new-window, two words, $HOME, 'a, b', src: working
    // folder, the setting's own arguments, then the folder last.
    TRecord expected{Path("src")};
    expected.insert(expected.end(), c.Arguments.begin(), c.Arguments.end());
    expected.push_back(Path("src"));
    EXPECT_EQ(TakeRecord(), expected);
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(FileManagerTest, AFailedStartSaysWhyAndNoProgramHidesTheCommand) {
  Tree.Write("a.h");
  // The three cases are a missing path, a name not found on PATH, and an existing file without
  // execute permission. The message quotes the program without its arguments.
  struct TCase {
    std::string Setting;
    std::string Message;
  } cases[] = {
      {"/nonexistent/fm", "Unenable execute :\"/nonexistent/fm\" No such file or directory"},
      {"missing-fm --x", "Unenable execute :\"missing-fm\" No such file or directory"},
      {Tree.Write("notes.txt", "x") + " -a", "Unenable execute :\"" + Path("notes.txt") + "\" Permission denied"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Setting);
    // Boxes from the previous case would spoil the count of one below.
    Boxes.clear();
    WriteCompleteSettings({Tree.Path()});
    SetManager(c.Setting);
    Create();
    Show();
    Select("a.h");
    ASSERT_TRUE(Execute(TCommandId::RunFileManager));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.toStdString(), c.Message);
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  }

  // No setting and no xdg-open on PATH: hidden.
  setenv("PATH", Tree.Path().c_str(), 1);
  WriteCompleteSettings({Tree.Path()});
  SetManager("");
  Create();
  EXPECT_FALSE(Form->Action(TCommandId::RunFileManager)->isVisible());
  FakeProgram("xdg-open");
  // Bin alone is enough here, because the script only has to be found and is not run. The form is
  // created again after the change, since the first one was made without the program.
  setenv("PATH", Bin.Path().c_str(), 1);
  Create();
  EXPECT_TRUE(Form->Action(TCommandId::RunFileManager)->isVisible());
}

TEST(StartDetached, AFolderThatCannotBeEnteredIsReported) {
  TTempFolder folder;
  std::string error;
  // The program itself exists, so the failure can come only from the working folder.
  EXPECT_FALSE(StartDetached("/bin/true", {}, folder / "missing", error));
  EXPECT_EQ(error, "Cannot enter the folder \"" + (folder / "missing") + "\": No such file or directory");
  EXPECT_TRUE(StartDetached("/bin/true", {"x"}, folder.Path(), error)) << error;
}
