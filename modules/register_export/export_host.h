#pragma once
// What the export asks of the program (the register modules' plan host).
#include "modules/common/register_plan_host.h"

namespace quel::regexport {

using ExportHost = RegisterPlanHost;

}  // namespace quel::regexport
