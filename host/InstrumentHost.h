#pragma once
// The host's run: loads the libraries, prepares the root, starts the simulated
// instrument and binds the serial devices, drives the services library's life
// cycle around the application library's Init and Start (in the calling
// thread), and runs the terminal or the script beside it until the shutdown.
#include <cstdint>
#include <functional>
#include <string>

#include "host/HostOptions.h"

namespace host {

struct HostHooks {
    // Called in the flushing thread with every frame (the benchmark times them).
    std::function<void(int topDialog)> frameFlushed;
    // Called once the services run, with the way to ask for the shutdown.
    std::function<void(std::function<void()> requestShutdown)> running;
};

// The exit status of the program: 0 when the run and every script command succeeded.
int runHost(const HostOptions& options, const HostHooks& hooks = {});

} // namespace host
