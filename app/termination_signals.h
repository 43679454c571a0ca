#pragma once
// SIGTERM and SIGINT (a session ending, Ctrl+C in a terminal) close the main
// window as the user would, so the run still ends cleanly.
#include <functional>

namespace quel {

// Installs the handlers; `close` runs on the event loop's thread.
void CloseOnTerminationSignals(std::function<void()> close);

}  // namespace quel
