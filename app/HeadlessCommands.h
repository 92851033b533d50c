#pragma once
// The subcommands that need no window and no Qt: --help, --version, tree, find, stat, partner,
// bookmarks, project and include. The small `tarnwick` runs them in its own process; the
// window program runs them alike when it is called with one.
#include <optional>

// The exit status of the subcommand that argv[1] names; nothing when argv[1] names none of
// them (no argument, a folder to open, or a subcommand of the window program).
std::optional<int> RunHeadlessCommand(int argc, char** argv);
