#pragma once
// The report's run: the wait pointer, the checks, the count, the filling of
// the profile window and its modal display.
#include <string>

#include "platform/automation/dispatch.h"

namespace quel {

// The body of Launch. `application` is created on first use (and kept by
// the caller); every failure ends here: a failing call during the checks
// or the count silently, one while the window is built with the report's
// error message.
void RunCriticalityReport(Ref<Dispatch>& application);

// The checks, the count, the window filled and shown. Throws
// AutomationFailure for a call that fails in the checks or the count.
void BuildCriticalityProfile(Dispatch& application, const std::string& localeSeparator);

}  // namespace quel
