#pragma once
// Creating an automation object by ProgID from anywhere in a process. The
// class runs in this process when the process serves it (the program's own
// Application: the live object) or a module provides it; otherwise its
// local server is reached at its endpoint and, when nothing listens there,
// started with its argument list (never through a shell) and awaited.
//
// Modules are shared libraries the program loads (their `inproc` lines in a
// registration file). A module links no engine library of its own: the
// program exports its symbols, so a module's calls of CreateObject reach the
// program's registry and give it the live objects, whose events it hears by
// direct calls.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel {

class AutomationConnection;
class ClassRegistry;
struct ClassEntry;

// How long a started local server may take to serve its endpoint.
inline constexpr std::chrono::milliseconds kLocalServerStartPatience{30000};

// The registry CreateObject consults: the one the program set for as long as
// it serves its classes, otherwise one read from the user's registration
// folder when first needed. Objects live on one thread; so does this.
void SetProcessClassRegistry(ClassRegistry* registry);
ClassRegistry& ProcessClassRegistry();

// REGDB_E_CLASSNOTREG for a name no registration knows; CO_E_SERVER_EXEC_FAILURE
// when the class's module does not load or its server does not start (the
// reason, naming the executable or library, in `problem`).
HRESULT CreateObject(std::string_view progId, Ref<Dispatch>& object, std::string* problem = nullptr);

// The connection to a class's local server, shared by every creation of the
// process while it stays open; started on demand and awaited up to
// `patience`. Null, with the reason in `problem`, when it cannot be reached.
std::shared_ptr<AutomationConnection> ReachLocalServer(const ClassEntry& entry, std::chrono::milliseconds patience,
                                                       std::string& problem);

}  // namespace quel
