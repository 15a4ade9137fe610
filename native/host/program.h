#pragma once
// What the desktop program and the command-line entry share: the process-wide states, registered
// in their fixed order, and the program's command table.
#include "bridge/command.h"
#include "host/state_registry.h"

namespace talvino {

void registerStates(StateRegistry& states);

CommandTable programCommands();

// The set-up hook: starts background work (the speech-model preload) once the application is
// built. Returns at once; nothing here may block start-up or report a failure.
void startBackgroundWork(HostContext& host);

}  // namespace talvino
