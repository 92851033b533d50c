// The tarnwick executable, without Qt: it runs the headless subcommands itself and replaces
// itself with the window program for everything else, so a `tarnwick find` pays for no
// window libraries at its start and end.
#include <malloc.h>

#include "HeadlessCommands.h"
#include "WindowProgram.h"

namespace {

// A command runs for a moment and then ends: memory it frees stays with the process for the
// next allocation, and large blocks come from the heap too. Handing blocks back to the system
// and taking them again costs the searching threads more than the reads (each return makes
// every core drop its address translations).
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // The main heap grows in large steps rather than a few pages at a time.
  mallopt(M_TOP_PAD, 16 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  if (const std::optional<int> status = RunHeadlessCommand(argc, argv)) return *status;
  return StartWindowProgram(argv);
}
