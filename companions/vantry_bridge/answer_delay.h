#pragma once
// For tests that need a bridge slower than its callers' patience: with
// QUEL_BRIDGE_ANSWER_DELAY set to "<member>=<milliseconds>" (say
// "GetActivities=3000") every call of that member waits that long before it
// runs. Unset, or not of that form, the object is served as it is.
#include "platform/automation/dispatch.h"

namespace quel {

Ref<Dispatch> WithAnswerDelay(Ref<Dispatch> object);

}  // namespace quel
