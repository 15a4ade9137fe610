#include "host/program.h"

namespace talvino {

void registerStates(StateRegistry& states) {
    (void)states;
}

CommandTable programCommands() {
    CommandTable table;
    return table;
}

}  // namespace talvino
