#pragma once
// Main's window: the weather window on the plan, shown modally through the
// program's window port; without one (the automation server) a message
// says so.
#include "platform/automation/dispatch.h"

namespace quel::weather {

void OpenWeatherWindow(const Ref<Dispatch>& plan);

}  // namespace quel::weather
