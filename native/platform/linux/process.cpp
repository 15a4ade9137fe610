#include "platform/process.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

#include "platform/paths.h"
#include "platform/updater.h"

namespace talvino::platform {

void restartProcess() {
    // An update's script waits for this process to end, swaps the new copy in and starts it.
    if (replacementPending()) endProcess(0);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::string self = executablePath().string();
    char* const argv[] = {self.data(), nullptr};
    execv(self.c_str(), argv);
}

void endProcess(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace talvino::platform
