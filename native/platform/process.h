#pragma once
// Ending and restarting the program.

namespace talvino::platform {

// Replaces the running program by a fresh start of the same executable. Returns only when
// that fails.
void restartProcess();

// Ends the process at once with this status, without waiting for background tasks (a
// download still running must not keep a closed application alive).
[[noreturn]] void endProcess(int status);

}  // namespace talvino::platform
