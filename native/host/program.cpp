#include "host/program.h"

namespace talvino {

// Order matters: RecordingState, SpeechModel, ActiveDownloads.
void registerStates(StateRegistry& states) {
    (void)states;
}

CommandTable programCommands() {
    CommandTable table;
    return table;
}

void startBackgroundWork(HostContext& host) {
    (void)host;
}

}  // namespace talvino
