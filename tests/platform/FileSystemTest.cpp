/*
 * Runs the file queries against real files, folders and symbolic links, made anew in a temporary
 * folder for each test. Covered are the tests for existence, the search for a name regardless of
 * case, and the read-only state. The name search needs a file system that tells case apart, since
 * two of its files differ only in that.
 */
#include "FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempConfig.h"

namespace {

class FileSystemTest : public ::testing::Test {
protected:
  TTempFolder Folder;
};

TEST_F(FileSystemTest, ExistsTellsFilesFromFolders) {
  const std::string file = Folder.Write("Unit1.cpp");
  const std::string dir = Folder.MakeDir("Sub");
  // One link to a file, one to a folder and one to nothing. The queries follow links, so a link
  // counts as what it points to, and the dangling one is no file.
  ASSERT_EQ(symlink(file.c_str(), (Folder / "link.cpp").c_str()), 0);
  ASSERT_EQ(symlink(dir.c_str(), (Folder / "linkdir").c_str()), 0);
  ASSERT_EQ(symlink("missing", (Folder / "dangling").c_str()), 0);

  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(Folder / "link.cpp"));
  EXPECT_FALSE(FileExists(dir));
  EXPECT_FALSE(FileExists(Folder / "dangling"));
  EXPECT_FALSE(FileExists(Folder / "none"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(dir));
  EXPECT_TRUE(DirectoryExists(Folder / "linkdir"));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DirectoryExists(Folder / "none"));
}

TEST_F(FileSystemTest, FindFileIgnoringCaseKeepsTheSpellingOnDisk) {
  Folder.Write("UNIT1.DFM");
  Folder.Write("Exact.h");
  Folder.Write("exact.H");
  Folder.MakeDir("Form.dfm");  // a folder never counts
  Folder.Write("real.txt");
  ASSERT_EQ(symlink((Folder / "real.txt").c_str(), (Folder / "Linked.TXT").c_str()), 0);
  Folder.Write("caf\xe9.dfm");  // not UTF-8

  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "Unit1.dfm"), Folder / "UNIT1.DFM");
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path() + "/", "unit1.dfm"), Folder / "UNIT1.DFM");
  // Both Exact.h and exact.H match when case is ignored, so an exact spelling has to be preferred
  // over whichever entry the folder lists first.
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "exact.H"), Folder / "exact.H");
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "Exact.h"), Folder / "Exact.h");
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "linked.txt"), Folder / "Linked.TXT");
  // The ASCII letters fold while the byte \xe9 is compared as it is, so a name that is not valid
  // UTF-8 can still be found.
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "CAF\xe9.DFM"), Folder / "caf\xe9.dfm");
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "form.dfm"), "");
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), "Unit2.dfm"), "");
  EXPECT_EQ(FindFileIgnoringCase(Folder.Path(), ""), "");
  EXPECT_EQ(FindFileIgnoringCase(Folder / "missing", "Unit1.dfm"), "");
}

TEST_F(FileSystemTest, ReadOnlyIsTheMissingOwnerWriteBit) {
  const std::string file = Folder.Write("a.cpp");
  EXPECT_FALSE(IsFileReadOnly(file));
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_TRUE(IsFileReadOnly(file));
  // Mode 0244 lets the owner write but not read. It still counts as writable, which shows that the
  // missing read bit plays no part.
  ASSERT_EQ(chmod(file.c_str(), 0244), 0);
  EXPECT_FALSE(IsFileReadOnly(file));
  EXPECT_FALSE(IsFileReadOnly(Folder / "missing"));
}

}  // namespace
