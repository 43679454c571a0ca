#pragma once
// Starting a schedule check from the plan's commands: the plan must be
// saved, and an existing report of an earlier run may be shown instead.
#include "document/schedule_check/schedule_check.h"

namespace quel {

class CBrenmoDoc;

// False when the plan was never saved (message) or when the user chose to
// see the previous report, which is then shown.
bool CanStartScheduleCheck(CBrenmoDoc& plan);
// One run on the plan with the saved options; false when cancelled.
bool RunScheduleCheck(CBrenmoDoc& plan, ScheduleCheckHost host);
// Both steps, as Plan > Run Schedule Check does.
void OnRunScheduleCheck(CBrenmoDoc& plan, ScheduleCheckHost host);

// True while a run on the plan lasts: the commands that close or change the
// plan are off then, as the run keeps the window's events flowing.
bool IsScheduleCheckRunning(const CBrenmoDoc& plan);

}  // namespace quel
