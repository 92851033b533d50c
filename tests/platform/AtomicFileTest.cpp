/*
 * Tests the two ways of replacing a file as a whole: a plain replacement for project files, and a
 * read, change and write under a lock for settings files. Both write a temporary file and rename
 * it over the target, so a failure at any step must leave the old contents and no leftovers. The
 * tests inject a fault per step, compare folder listings and modes, and run a second process
 * against a held lock. The umask and the fault hook are shared by the whole process, so the
 * fixture restores both.
 */
#include "AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FileDescriptor.h"
#include "FileContents.h"
#include "TempConfig.h"

namespace {

constexpr std::size_t MaxBytes = 1 << 20;

// The mask keeps the set-ID and sticky bits along with the permissions. A file that cannot be
// examined gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and report the target.
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The settings form, with a change that puts text after what the file holds.
bool AppendSettings(const std::string& path, const std::string& text, std::string& error) {
  // The text held before comes from the file as read under the lock, so appending to it keeps what
  // other processes wrote.
  return UpdateSettingsFile(path, MaxBytes, [&text](std::string& held, std::string&) {
    held += text;
    return true;
  }, error);
}

// Replaces the file either way; the settings form's change ignores what the file held.
bool Write(bool settings, const std::string& path, const std::string& text, std::string& error) {
  if (!settings) return ReplaceFileContents(path, text, error);
  return UpdateSettingsFile(path, MaxBytes, [&text](std::string& held, std::string&) {
    held = text;
    return true;
  }, error);
}

class AtomicFileTest : public ::testing::Test {
protected:
  // A fixed umask makes the mode of new files predictable: 0666 less 022 is 0644.
  void SetUp() override { FSavedUmask = umask(022); }
  void TearDown() override {
    umask(FSavedUmask);
    // TearDown runs even after a failed ASSERT, so a hook left in place cannot reach the next
    // test.
    SetFileWriteFaultForTesting(nullptr);
  }

  TTempFolder Folder;
  mode_t FSavedUmask = 0;
};

TEST_F(AtomicFileTest, ReplacementKeepsTheModeAndWritesThroughLinks) {
  struct TCase {
    const char* Name;
    bool Settings;
    mode_t OldMode;  // 0: no file yet
    mode_t NewMode;
  };
  const TCase cases[] = {
      {"project file kept", false, 0640, 0640},
      {"project file set-group-ID kept", false, 02750, 02750},
      {"new project file: 0666 less the umask", false, 0, 0644},
      {"settings file kept", true, 0644, 0644},
      {"new settings file private", true, 0, 0600},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The mode is printed in decimal, so 0640 gives "p416" and a new settings file "s0". The names
    // differ between rows, and no row meets another's file.
    const std::string name = std::string(c.Settings ? "s" : "p") + std::to_string(c.OldMode);
    const std::string file = Folder / name;
    if (c.OldMode != 0) {
      Folder.Write(name, "old");
      ASSERT_EQ(chmod(file.c_str(), c.OldMode), 0);
    }
    std::string error;
    ASSERT_TRUE(Write(c.Settings, file, "new", error)) << error;
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ModeOf(file), c.NewMode);
  }

  // Links, relative, absolute and dangling, stay links; their targets get the contents.
  Folder.Write("real/Unit1.cpp", "old");
  // 0604 is neither the 0644 nor the 0600 that a new file would get, so finding it afterwards
  // proves that the mode was carried over.
  ASSERT_EQ(chmod((Folder / "real/Unit1.cpp").c_str(), 0604), 0);
  ASSERT_EQ(symlink("real/Unit1.cpp", (Folder / "relative.cpp").c_str()), 0);
  // This link is absolute and leads to the relative one, which makes two links to follow.
  ASSERT_EQ(symlink((Folder / "relative.cpp").c_str(), (Folder / "chain.cpp").c_str()), 0);
  ASSERT_EQ(symlink("real/New.cpp", (Folder / "dangling.cpp").c_str()), 0);
  // The project round creates the target of the dangling link, so the settings round finds it
  // existing.
  for (const bool settings : {false, true})
    for (const char* link : {"relative.cpp", "chain.cpp", "dangling.cpp"}) {
      SCOPED_TRACE(link);
      std::string error;
      const std::string text = std::string(link) + (settings ? " settings" : " project");
      ASSERT_TRUE(Write(settings, Folder / link, text, error)) << error;
      EXPECT_TRUE(IsLink(Folder / link));
      EXPECT_EQ(ReadFile(Folder / link), text);
    }
  EXPECT_EQ(ModeOf(Folder / "real/Unit1.cpp"), 0604u);
  // Temporaries are gone, and the settings round has put no lock file beside the link's target.
  EXPECT_EQ(FolderEntries(Folder / "real"), (std::vector<std::string>{"New.cpp", "Unit1.cpp"}));
}

TEST_F(AtomicFileTest, WhatCannotBeReplacedIsRefused) {
  Folder.MakeDir("folder.cpp");
  // The link names itself, so following it never arrives anywhere.
  ASSERT_EQ(symlink("loop", (Folder / "loop").c_str()), 0);
  const std::pair<std::string, const char*> cases[] = {
      {Folder / "folder.cpp", "Not a regular file: '"},
      {Folder / "missing/Unit1.cpp", "Cannot create a temporary file beside '"},
      {Folder / "loop", "Cannot follow the links of '"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    std::string error;
    // The plain form does not create missing folders, unlike the settings form, which makes them.
    EXPECT_FALSE(ReplaceFileContents(path, "x", error));
    EXPECT_EQ(error.rfind(reason, 0), 0u) << error;
  }
  EXPECT_TRUE(std::filesystem::is_directory(Folder / "folder.cpp"));

  if (geteuid() == 0) return;  // root writes whatever the permissions say
  const std::string readOnly = Folder.Write("ReadOnly.cpp", "kept");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  // A rename needs write permission on the folder, not on the file it replaces. The refusal
  // therefore depends on a check of the file's own permissions.
  for (const bool settings : {false, true}) {
    std::string error;
    EXPECT_FALSE(Write(settings, readOnly, "x", error));
    EXPECT_NE(error.find(std::strerror(EACCES)), std::string::npos) << error;
    EXPECT_EQ(ReadFile(readOnly), "kept");
  }
}

TEST_F(AtomicFileTest, AUsersOwnReadOnlyFileIsReplacedWhenAskedAndStaysReadOnly) {
  for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0555)}) {
    SCOPED_TRACE(mode);
    const std::string file = Folder.Write("Project" + std::to_string(mode) + ".bpr", "old");
    ASSERT_EQ(symlink(file.c_str(), (file + ".link").c_str()), 0);
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    std::string error;
    // Without the last argument a read-only file is refused, as the test above shows. With it the
    // new file must take on the old mode again, through the link as well.
    ASSERT_TRUE(ReplaceFileContents(file + ".link", "new", error, TReadOnlyFiles::rfReplaceOwn)) << error;
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ModeOf(file), mode);
    EXPECT_TRUE(IsLink(file + ".link"));
  }
}

TEST_F(AtomicFileTest, AFailedStepKeepsTheFileAndRemovesTheTemporary) {
  struct TCase {
    TFileWriteStep Step;
    bool Settings;  // the settings form only: lock and read
  };
  const TCase cases[] = {
      {TFileWriteStep::fwCreateTemporary, false}, {TFileWriteStep::fwWrite, false},
      {TFileWriteStep::fwSync, false},            {TFileWriteStep::fwRename, false},
      {TFileWriteStep::fwCreateTemporary, true},  {TFileWriteStep::fwWrite, true},
      {TFileWriteStep::fwSync, true},             {TFileWriteStep::fwRename, true},
      {TFileWriteStep::fwLock, true},             {TFileWriteStep::fwRead, true},
  };
  const std::string file = Folder.Write("Unit1.cpp", "old");
  // Created beforehand so that the settings cases, which need a lock file, leave the same folder
  // listing as the project cases.
  Folder.Write("Unit1.cpp.lock");  // the lock file stays by design
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Step));
    SCOPED_TRACE(c.Settings ? "settings" : "project");
    const std::vector<std::string> before = FolderEntries(Folder.Path());
    bool changed = false;
    // A non-zero result makes the step fail with that error number, and 0 lets it go ahead. The
    // path handed over is that of the final file, not of the temporary.
    SetFileWriteFaultForTesting([&c, &file](TFileWriteStep step, const std::string& path) {
      return step == c.Step && path == file ? ENOSPC : 0;
    });
    std::string error;
    const bool written =
        c.Settings ? UpdateSettingsFile(file, MaxBytes, [&changed](std::string& text, std::string&) {
          changed = true;
          text = "new";
          return true;
        }, error)
                   : ReplaceFileContents(file, "new", error);
    SetFileWriteFaultForTesting(nullptr);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(FolderEntries(Folder.Path()), before);
    // Nothing is changed over a file that was not read.
    if (c.Step == TFileWriteStep::fwLock || c.Step == TFileWriteStep::fwRead) {
      EXPECT_FALSE(changed);
    }
  }
}

TEST_F(AtomicFileTest, SettingsFormReadsMissingFilesAsEmptyAndRefusesUnreadableOnes) {
  const std::string settings = Folder / "deep/er/KLDExperts.ini";
  // The stale text shows that a missing file empties the string instead of leaving it as it was.
  std::string text = "stale", error;
  EXPECT_TRUE(ReadSettingsFile(settings, MaxBytes, text, error));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(AppendSettings(settings, "[A]\n", error)) << error;
  EXPECT_EQ(FolderEntries(Folder / "deep/er"), (std::vector<std::string>{"KLDExperts.ini", "KLDExperts.ini.lock"}));
  // The umask of 022 alone would give 0755, so the folders are made private on purpose.
  EXPECT_EQ(ModeOf(Folder / "deep"), 0700u);

  // One byte over the limit: 1048577 against 1048576.
  const std::string large = Folder.Write("large.ini", std::string(MaxBytes + 1, 'x'));
  const std::string folder = Folder.MakeDir("folder.ini");
  for (const std::string& path : {large, folder}) {
    EXPECT_FALSE(ReadSettingsFile(path, MaxBytes, text, error));
    // Treating an unreadable file as empty would replace its contents with "lost", so the update
    // has to fail before it changes anything.
    EXPECT_FALSE(AppendSettings(path, "lost", error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_EQ(std::filesystem::file_size(large), MaxBytes + 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // A change that gives up leaves the file as it is.
  EXPECT_FALSE(UpdateSettingsFile(settings, MaxBytes, [](std::string& held, std::string& reason) {
    // The change works on a copy in memory, so even a half-made edit does not reach the file when
    // the function returns false.
    held = "half";
    reason = "given up";
    return false;
  }, error));
  EXPECT_EQ(error, "given up");
  EXPECT_EQ(ReadFile(settings), "[A]\n");
}

TEST_F(AtomicFileTest, AnUpdateWaitsForTheLockAndKeepsTheOtherProcesssChange) {
  const std::string settings = Folder.Write("user.reg", "first\n");
  // This process holds the lock while a child process starts its own update.
  const TFileDescriptor lock(open(SettingsLockFileName(settings).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(lock.IsOpen());
  ASSERT_EQ(flock(lock.Get(), LOCK_EX), 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork, so it acts in the child alone. It must be called before the lock is
    // taken: the parent holds that lock while it waits for this byte.
    SetFileWriteFaultForTesting([&ready](TFileWriteStep step, const std::string&) {
      if (step == TFileWriteStep::fwLock) (void)!write(ready[1], "x", 1);
      return 0;
    });
    std::string error;
    // _exit skips destructors and exit handlers, so the child does not run the fixture's cleanup
    // or go on with the test run.
    _exit(AppendSettings(settings, "child\n", error) ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  // Give the child time to block on the lock: had it read the file before locking, the
  // change below would be lost.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Written directly while the lock is held, as the other side of the race that the child must not
  // overwrite.
  std::ofstream(settings, std::ios::app) << "parent\n";
  // The child inherited a copy of this descriptor, which shares the same lock, so closing the
  // parent's copy would not release it; the explicit unlock does.
  ASSERT_EQ(flock(lock.Get(), LOCK_UN), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // "parent" comes before "child" because the child read the file after it got the lock. An
  // earlier read would have given "first" and "child" only.
  EXPECT_EQ(ReadFile(settings), "first\nparent\nchild\n");
}

}  // namespace
