#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <filesystem>
#include <map>

#include "FolderScanner.h"
#include "SysUtils.h"
#include "QueueSink.h"
#include "TempConfig.h"
#include "TreeTestUtil.h"

namespace fs = std::filesystem;

namespace {

// Runs ScanFolder on the calling thread and returns the names posted, in order.
std::vector<std::string> PostedNames(TFileTreeNode& root, const std::string& path,
                                     bool cancelled = false) {
  auto sink = std::make_shared<TQueueSink>();
  TWorkerRun run(sink);
  run.WorkerCancel = cancelled;
  root.Name = path;
  ScanFolder(run, &root, path);
  std::vector<std::string> names;
  for (const TWorkerMessage& m : sink->TakeAll()) {
    EXPECT_EQ(m.Message, WM_ADDTREENODE);
    EXPECT_EQ(m.Run, run.Number());
    names.push_back(static_cast<TFileTreeNode*>(m.LParam)->Name);
  }
  return names;
}

}  // namespace

TEST(FolderScanner, FolderMessageComesAfterItsWholeSubtree) {
  TTempFolder dir;
  dir.Write("top.h");
  dir.Write("sub/inner/deep.cpp");
  dir.Write("sub/mid.h");
  dir.Write("sub/ignored.txt");
  TFileTreeNode root;
  const std::vector<std::string> names = PostedNames(root, dir.Path());
  auto pos = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) - names.begin();
  };
  ASSERT_EQ(names.size(), 5u);  // top.h, sub, inner, deep.cpp, mid.h
  EXPECT_LT(pos("deep.cpp"), pos("inner"));
  EXPECT_LT(pos("inner"), pos("sub"));
  EXPECT_LT(pos("mid.h"), pos("sub"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "ignored.txt"), 0);
}

TEST(FolderScanner, CancelledBeforeStartAddsNothing) {
  TTempFolder dir;
  dir.Write("a.h");
  dir.Write("sub/b.h");
  TFileTreeNode root;
  EXPECT_TRUE(PostedNames(root, dir.Path(), true).empty());
  EXPECT_EQ(root.Count(), 0);
}

// In a small folder and in one of many entries (the form test looks them up differently).
TEST(FolderScanner, OnlyRegularFilesBecomeFileNodes) {
  for (const int unknownFiles : {0, 100}) {
    TTempFolder dir;
    dir.Write("real.cpp");
    dir.Write("real.dfm");
    ASSERT_EQ(mkfifo((dir / "pipe.cpp").c_str(), 0644), 0);
    dir.Write("Folder.cpp/in.h");    // a folder named like a source is a folder
    dir.Write("Unit1.cpp");
    dir.MakeDir("Unit1.dfm");        // a folder named like a form gives no form mark
    dir.Write("Unit2.cpp");
    dir.MakeDir("Unit2.dfm");        // the exact name decides, before a case variant
    dir.Write("UNIT2.DFM");
    dir.Write("Lower.cpp");
    dir.Write("LOWER.DFM");          // the form found ignoring case
    fs::create_symlink(dir / "real.cpp", dir / "link.h");
    fs::create_symlink(dir / "missing.h", dir / "dangling.h");
    for (int i = 0; i < unknownFiles; ++i) dir.Write("notes" + std::to_string(i) + ".txt");
    EXPECT_EQ(ScanAndPrint(dir.Path()),
              "0 ROOT\n"
              "  0 Folder.cpp\n"
              "    4 in.h\n"
              "  7 Lower.cpp\n"
              "  7 real.cpp\n"
              "  3 Unit1.cpp\n"
              "  3 Unit2.cpp\n"
              "  4 link.h\n")
        << unknownFiles << " files of no known kind beside";
  }
}

// The entry of names that comes first in folder's listing (the order the scan walks).
std::string FirstInListing(const std::string& folder, const std::vector<std::string>& names) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  while (dirent* entry = dir ? readdir(dir.get()) : nullptr)
    if (std::find(names.begin(), names.end(), entry->d_name) != names.end()) return entry->d_name;
  return "";
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

constexpr int FanLevels = 18;

// Each real folder is entered once, by the first path in the scan's depth-first order; a
// second path makes no node; a dangling link makes none; a pseudo file system is not entered.
struct TLinkCase {
  const char* Name;
  void (*Build)(const TTempFolder& dir);
  std::vector<std::string> (*Posted)(const TTempFolder& dir);  // the nodes expected, any order
};

const TLinkCase LinkCases[] = {
    {"loop",
     [](const TTempFolder& dir) {
       dir.Write("a/x.h");
       fs::create_directory_symlink(dir.Path(), dir / "a/up");   // back to the start folder
       fs::create_directory_symlink(dir / "a", dir / "a/self");  // to its own folder
     },
     [](const TTempFolder&) { return std::vector<std::string>{"a", "x.h"}; }},
    {"fan",  // each level holds its next level and two links to it
     [](const TTempFolder& dir) {
       std::string level;
       for (int i = 0; i < FanLevels; ++i) {
         dir.MakeDir(level + "d");
         fs::create_directory_symlink("d", dir / (level + "l1"));
         fs::create_directory_symlink("d", dir / (level + "l2"));
         level += "d/";
       }
       dir.Write(level + "deep.h");
     },
     [](const TTempFolder& dir) {
       std::vector<std::string> names{"deep.h"};
       std::string level = dir.Path();
       for (int i = 0; i < FanLevels; ++i, level += "/d")
         names.push_back(FirstInListing(level, {"d", "l1", "l2"}));
       return names;
     }},
    {"link to a sibling",
     [](const TTempFolder& dir) {
       dir.Write("a/x.h");
       dir.Write("b/y.h");
       fs::create_directory_symlink(dir / "b", dir / "a/tob");
     },
     [](const TTempFolder& dir) {
       if (FirstInListing(dir.Path(), {"a", "b"}) == "a")
         return std::vector<std::string>{"a", "tob", "y.h", "x.h"};
       return std::vector<std::string>{"b", "y.h", "a", "x.h"};
     }},
    {"link to a file",
     [](const TTempFolder& dir) {
       dir.Write("real.h");
       fs::create_symlink("real.h", dir / "link.h");
       dir.MakeDir("sub");
       fs::create_symlink("../real.h", dir / "sub/up.h");
     },
     [](const TTempFolder&) { return std::vector<std::string>{"real.h", "link.h", "sub", "up.h"}; }},
    {"dangling links",
     [](const TTempFolder& dir) {
       fs::create_symlink(dir / "missing.h", dir / "gone.h");
       fs::create_directory_symlink(dir / "missing", dir / "gone");
     },
     [](const TTempFolder&) { return std::vector<std::string>{}; }},
    {"pseudo file systems",
     [](const TTempFolder& dir) {
       fs::create_directory_symlink("/proc", dir / "proc");
       fs::create_directory_symlink("/sys", dir / "sys");
     },
     [](const TTempFolder&) { return std::vector<std::string>{"proc", "sys"}; }},
};

TEST(FolderScanner, EachRealFolderOnceByTheFirstPath) {
  for (const TLinkCase& linkCase : LinkCases) {
    SCOPED_TRACE(linkCase.Name);
    TTempFolder dir;
    linkCase.Build(dir);
    TFileTreeNode root;
    EXPECT_EQ(Sorted(PostedNames(root, dir.Path())), Sorted(linkCase.Posted(dir)));
  }
}

TEST(FolderScanner, StartInsidePseudoFileSystemIsRead) {
  TFileTreeNode root;
  const std::vector<std::string> names = PostedNames(root, "/proc/self/net");
  EXPECT_NE(std::find(names.begin(), names.end(), "stat"), names.end());
}

TEST(FolderScanner, HiddenAndOddNamesAreScanned) {
  TTempFolder dir;
  dir.Write(".hidden/h.h");
  dir.Write("with blank 'and' \"quotes\".cpp");
  dir.Write("-leading.h");
  dir.Write(std::string("caf\xe9.h"));  // not UTF-8
  const std::string out = ScanAndPrint(dir.Path());
  EXPECT_NE(out.find("  0 .hidden\n    4 h.h\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  3 with blank 'and' \"quotes\".cpp\n"), std::string::npos);
  EXPECT_NE(out.find("  4 -leading.h\n"), std::string::npos);
  EXPECT_NE(out.find(std::string("  4 caf\xe9.h\n")), std::string::npos);
}

TEST(FolderScanner, ReadOnlyIsTheMissingOwnerWriteBit) {
  TTempFolder dir;
  const std::string ro = dir.Write("ro.h");
  dir.Write("rw.h");
  ASSERT_EQ(chmod(ro.c_str(), 0444), 0);
  EXPECT_EQ(ScanAndPrint(dir.Path()), "0 ROOT\n  4 ro.h [ro]\n  4 rw.h\n");
}

// A prefetch for a find stats no file: the same files are classified (links and forms
// included), without read-only bits.
TEST(FolderScanner, PrefetchWithoutFileModesClassifiesTheSameFiles) {
  TTempFolder dir;
  ASSERT_EQ(chmod(dir.Write("ro.h").c_str(), 0444), 0);
  dir.Write("Unit1.cpp");
  dir.Write("Unit1.dfm");
  ASSERT_EQ(symlink("ro.h", (dir / "link.h").c_str()), 0);
  ASSERT_EQ(symlink("missing.h", (dir / "dangling.h").c_str()), 0);
  const std::atomic<bool> cancel{false};
  TFolderPrefetch prefetch(dir.Path(), cancel, false);
  ASSERT_TRUE(prefetch.WaitFor(prefetch.Root()));
  std::vector<std::string> classified;
  for (const TListedEntry& entry : prefetch.Root().Entries)
    if (entry.FileClass)
      classified.push_back(std::to_string(entry.FileClass->ImageIndex) + " " + entry.Name +
                           (entry.FileClass->ReadOnly ? " [ro]" : ""));
  std::sort(classified.begin(), classified.end());
  EXPECT_EQ(classified, (std::vector<std::string>{"4 link.h", "4 ro.h", "7 Unit1.cpp"}));
}

TEST(FolderScanner, UnreadableFolderIsEmptyAndLeftOut) {
  TTempFolder dir;
  dir.Write("locked/a.h");
  dir.Write("open/b.h");
  dir.Write("open/vanished/c.h");
  // A folder without access, and one that vanishes between its listing and its opening.
  SetFolderOpenFunctionForTesting([](int parentFd, const char* name, int flags) {
    const std::string folder = ExtractFileName(name);
    if (folder == "locked") return errno = EACCES, -1;
    if (folder == "vanished") return errno = ENOENT, -1;
    return openat(parentFd, name, flags);
  });
  const std::string printed = ScanAndPrint(dir.Path());
  SetFolderOpenFunctionForTesting(nullptr);
  EXPECT_EQ(printed, "0 ROOT\n  0 open\n    4 b.h\n");
}

TEST(FolderScanner, MissingStartFolderGivesRootAlone) {
  TTempFolder dir;
  EXPECT_EQ(ScanAndPrint(dir / "gone"), "0 ROOT\n");
}
