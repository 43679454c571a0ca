#pragma once
// The plan's schedule check commands (Run Schedule Check, Schedule Check
// Options...), and the guard that keeps the plan's other commands off while
// a run lasts: the run keeps the window's events flowing, so without it the
// plan could be changed or closed under the checker.
#include <functional>

#include "document/schedule_check/schedule_check.h"

namespace quel {

class CBrenmoDoc;
struct DocumentCommandHandlers;

struct ScheduleCheckCommandHosts {
  // The windows a run uses; called at the start of every run.
  std::function<ScheduleCheckHost()> host;
  // Shows the options dialog; true when it ended with Run Check. Empty: the
  // options command waits.
  std::function<bool()> optionsDialog;
};

// Add after every other handler of the plan: the handlers and rules already
// given are wrapped so that they are off during a run.
void AddScheduleCheckCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan,
                                     ScheduleCheckCommandHosts hosts);

}  // namespace quel
