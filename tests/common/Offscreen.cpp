// Linked into every test that makes a QApplication: the tests draw offscreen, also when CTest
// lists them (the run's environment is not yet set then).
#include <cstdlib>

namespace {
const bool OffscreenPlatform = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  return true;
}();
}  // namespace
