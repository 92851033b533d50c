// The window program, tarnwick-window: the window, `form` and `help`, which need Qt. The small
// `tarnwick` replaces itself with it for them; it runs the headless subcommands alike.
#include <string>

#include "FormCommand.h"
#include "HeadlessCommands.h"
#include "HelpCommand.h"
#include "WindowCommand.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = RunHeadlessCommand(argc, argv)) return *status;
  const std::string command = argc < 2 ? "" : argv[1];
  if (command == "form") return RunFormCommand(argc - 1, argv + 1);
  if (command == "help") return RunHelpCommand(argc - 1, argv + 1);
  // Anything else names a folder to open (./tree opens a folder named tree).
  return RunWindowCommand(argc, argv);
}
