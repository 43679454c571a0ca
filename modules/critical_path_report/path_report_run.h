#pragma once
// One report (the body of Launch): the options dialog, then, after Show
// Report, the report window. A failing automation call throws
// AutomationFailure, with the wait pointer off again.
#include "modules/critical_path_report/report_options.h"
#include "platform/automation/dispatch.h"

namespace quel::critpath {

void ShowReportOptions(Dispatch& application, CriticalPathOptions& options);

}  // namespace quel::critpath
