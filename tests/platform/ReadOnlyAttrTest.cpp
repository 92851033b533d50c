/*
 * Checks that SetReadOnlyAttr returns the state the file really has afterwards, not the state
 * asked for. Each row sets a starting mode on a new file, may replace chmod with a fake one, and
 * compares both the result and the mode on disk.
 */
#include "ReadOnlyAttr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "TempConfig.h"

namespace {

// The mask drops the file type and keeps the permission and set-id bits. A failed stat gives 0, a
// mode that no row expects.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Ignored reports success but changes nothing, Refused fails with EPERM, and Real leaves the
// system call in place.
enum class TChmod { Real, Ignored, Refused };

}  // namespace

TEST(ReadOnlyAttr, ResultIsTheStateReadBack) {
  // Marking clears 0222, so 04775 becomes 04555; clearing the mark adds only 0200, so 0444 becomes
  // 0644 and not 0666.
  struct TCase {
    mode_t Before;
    bool Mark;
    TChmod Chmod;
    mode_t After;
    bool Result;
  } cases[] = {
      {0644, true, TChmod::Real, 0444, true},     // every write bit goes
      {0666, true, TChmod::Real, 0444, true},
      {04775, true, TChmod::Real, 04555, true},   // the other bits stay
      {0444, true, TChmod::Real, 0444, true},     // read-only already
      {0464, true, TChmod::Real, 0464, true},     // the owner's bit alone decides
      {0444, false, TChmod::Real, 0644, false},   // clearing adds the owner's bit
      {0400, false, TChmod::Real, 0600, false},
      {0555, false, TChmod::Real, 0755, false},
      {0644, false, TChmod::Real, 0644, false},   // writable already
      {0644, true, TChmod::Ignored, 0644, false},  // a file system that ignores chmod
      {0444, false, TChmod::Ignored, 0444, true},
      {0644, true, TChmod::Refused, 0644, false},  // a file of someone else's
      {0444, false, TChmod::Refused, 0444, true},
  };
  TTempFolder folder;
  int index = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index));
    const std::string file = folder.Write("f" + std::to_string(index++) + ".cpp", "x");
    ASSERT_EQ(chmod(file.c_str(), c.Before), 0);
    if (c.Chmod == TChmod::Ignored) SetChmodForTesting([](const char*, mode_t) { return 0; });
    if (c.Chmod == TChmod::Refused)
      SetChmodForTesting([](const char*, mode_t) {
        errno = EPERM;
        return -1;
      });
    EXPECT_EQ(SetReadOnlyAttr(file, c.Mark), c.Result);
    // Removed before the next row, which may need the real call. The check above is an EXPECT and
    // does not return, so this line is reached even after a mismatch.
    SetChmodForTesting(nullptr);
    EXPECT_EQ(ModeOf(file), c.After);
  }
  EXPECT_FALSE(SetReadOnlyAttr(folder / "missing.cpp", true));
  EXPECT_FALSE(SetReadOnlyAttr(folder / "missing.cpp", false));
}
