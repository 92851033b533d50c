#pragma once
#include <string>

// The configuration folder: $TARNWICK_CONFIG_HOME when set, else $XDG_CONFIG_HOME/tarnwick,
// else ~/.config/tarnwick. Not created here.
std::string ConfigFolder();
