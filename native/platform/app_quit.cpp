/*
 * Keeps one quit handler behind a mutex; requestQuit runs it, or flushes all output and ends the
 * process with _exit, skipping destructors.
 */
#include "platform/app_quit.h"

#include <cstdio>
#include <iostream>
#include <mutex>

#include <unistd.h>

namespace talvino::platform {

namespace {

std::mutex quitMutex;
std::function<void()> quitHandler;

}  // namespace

void setQuitHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(quitMutex);
    quitHandler = std::move(handler);
}

void requestQuit() {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(quitMutex);
        // Copied, then called unlocked, so the handler may call setQuitHandler.
        handler = quitHandler;
    }
    if (handler) {
        handler();
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace talvino::platform
