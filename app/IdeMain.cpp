// The tarnwick-ide executable: the IDE host that loads the BCB Tarnwick package.
#include "IdeCommand.h"

int main(int argc, char** argv) { return RunIdeCommand(argc, argv); }
