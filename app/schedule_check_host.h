#pragma once
// The windows a schedule check run uses in the program: the active view's
// filtered tasks, the active window's sheet tabs, the progress window over
// the main window and the user's data folder.
#include "document/schedule_check/schedule_check.h"

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;

ScheduleCheckHost MakeScheduleCheckHost(CBrenmoApp& app, CBrenmoDoc& plan);

}  // namespace quel
