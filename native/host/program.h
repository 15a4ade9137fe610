#pragma once
// What the desktop program and the command-line entry share: the process-wide states, registered
// in their fixed order, and the program's command table.
#include "bridge/command.h"
#include "host/state_registry.h"

namespace talvino {

void registerStates(StateRegistry& states);

CommandTable programCommands();

}  // namespace talvino
