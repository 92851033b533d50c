// The tarnwick executable, without Qt: it runs the headless subcommands itself and replaces
// itself with the window program for everything else, so a `tarnwick find` pays for no
// window libraries at its start and end.
#include "HeadlessCommands.h"
#include "WindowProgram.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = RunHeadlessCommand(argc, argv)) return *status;
  return StartWindowProgram(argv);
}
