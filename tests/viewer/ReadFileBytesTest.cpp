/*
 * Runs one table of file names and limits through a whole-file read in a temporary folder, and
 * compares success flag, contents and error text for each row.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ReadFileBytes.h"
#include "TempConfig.h"

TEST(ReadFileBytes, ReadsRegularFilesWithinTheLimitAndRefusesTheRest) {
  TTempFolder dir;
  dir.Write("ten.txt", "0123456789");
  dir.Write("empty.txt");
  // The explicit length 3 keeps the byte behind the NUL; a plain literal would end after "a".
  dir.Write(std::string("nul.bin"), std::string("a\0b", 3));
  dir.MakeDir("folder.cpp");
  ASSERT_EQ(mkfifo((dir / "pipe.cpp").c_str(), 0600), 0);

  struct TCase {
    const char* Name;
    // The limit is inclusive: ten bytes pass with 10 and fail with 9.
    std::size_t Limit;
    bool Ok;
    std::string Bytes;
    std::string Error;
  } cases[] = {
      {"ten.txt", 10, true, "0123456789", ""},
      {"ten.txt", 9, false, "", "File too large"},
      {"empty.txt", 0, true, "", ""},
      {"nul.bin", 100, true, std::string("a\0b", 3), ""},
      {"missing.txt", 100, false, "", "No such file or directory"},
      {"folder.cpp", 100, false, "", "Not a regular file"},
      {"pipe.cpp", 100, false, "", "Not a regular file"},  // a FIFO without a writer: no hang
  };
  for (const TCase& c : cases) {
    const TFileReadResult result = ReadFileBytes(dir / c.Name, c.Limit);
    EXPECT_EQ(result.Ok, c.Ok) << c.Name;
    EXPECT_EQ(result.Bytes, c.Bytes) << c.Name;
    EXPECT_EQ(result.Error, c.Error) << c.Name;
  }
}
