#pragma once
// The companions' way to the running program's automation objects: connect
// only (a companion never starts the program; when none runs it says so in
// its own way), and every call limited in time, so a program that hangs or
// shows a dialog cannot hang the companion with it.
#include <chrono>
#include <memory>

#include "platform/automation/dispatch.h"

namespace quel {

class AutomationConnection;

// How long a companion's call waits for the program, unless it asks for
// another limit.
inline constexpr std::chrono::milliseconds kCompanionCallTimeLimit{30000};

// The connection to the program that serves "Quellarion8.Application" (its
// endpoint from the registration files); null when none runs there.
std::shared_ptr<AutomationConnection> ConnectToRunningProgram(
    std::chrono::milliseconds callTimeLimit = kCompanionCallTimeLimit);

// A new Application object of the running program: S_OK; RPC_E_DISCONNECTED
// when no program runs (nothing is started); REGDB_E_CLASSNOTREG when the
// program never registered; RPC_E_TIMEOUT when it did not answer in time.
HRESULT GetRunningApplication(Ref<Dispatch>& application,
                              std::chrono::milliseconds callTimeLimit = kCompanionCallTimeLimit);

}  // namespace quel
