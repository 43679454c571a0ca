#pragma once
// The question a bridge call asks the planner once it has waited longer
// than the installation allows ("JavaAPIConnectionTimeout"): wait longer,
// or give the call up.
#include <chrono>

#include "platform/automation/ipc/automation_client.h"

namespace quel {
class ApplicationContext;
class Profile;
}  // namespace quel

namespace quel::enterprise {

// "JavaAPIConnectionTimeout" of the enterprise section in seconds (default
// 120; a value below 1 second is the default).
std::chrono::milliseconds BridgeCallPatience(const Profile& profile);

// Retry waits another patience, Cancel gives the call up; with no one to
// ask (automation) the call is given up at its first patience, as any
// failed call.
PendingCallWatch BridgeBusyQuestion(ApplicationContext& context);

}  // namespace quel::enterprise
