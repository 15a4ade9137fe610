#pragma once
// Quitting the application from anywhere in the program (the update installer's exit delay).
#include <functional>

namespace talvino::platform {

// The shell sets how the application quits: its windows close normally and the process ends with
// status 0. May be called from any thread.
void setQuitHandler(std::function<void()> handler);

// Asks the application to quit. Without a shell (a command-line run) the process ends at once
// with status 0.
void requestQuit();

}  // namespace talvino::platform
