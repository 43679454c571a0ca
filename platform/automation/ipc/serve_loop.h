#pragma once
// The event loop of a server without a window (the headless server, tests,
// benchmarks): it accepts this user's connections on a listening socket and
// serves each one's messages as they come.
#include <chrono>
#include <functional>

namespace quel {

class AutomationServer;

// Serves until `keepRunning` answers false; it is asked after every wake-up,
// and the loop wakes at least every `tick`.
void ServeAutomationLoop(AutomationServer& server, int listenFd, const std::function<bool()>& keepRunning,
                         std::chrono::milliseconds tick = std::chrono::milliseconds(100));

}  // namespace quel
