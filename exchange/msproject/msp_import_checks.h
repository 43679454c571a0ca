#pragma once
// The final checks of a plan read from Microsoft Project, before the user is
// asked about its scheduling problems: milestones with logic predecessors
// finish, lags follow the succeeding task's calendar, and logic loops are
// broken.
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// Repairs the plan, then shows the sanity dialogs; the log gets the loop
// warning and the dialogs' entries.
void RunMspImportChecks(ApplicationContext& context, CBrenmoDoc& plan, std::vector<std::string>& log);
// The repairs alone.
void RepairMspImportedPlan(CBrenmoDoc& plan, std::vector<std::string>& log);
// Lags on the succeeding task's calendar for all four link types, then logic
// loops broken until none is left; whether a link was deleted.
bool UseSuccessorLagCalendarsAndBreakLoops(CBrenmoDoc& plan);

// The last step, after the dialogs: with only the resource costs imported
// (`costRes` set) summary tasks carry their children's remaining costs a
// second time, and lose that assignment: of plan resource 3 when the costs
// follow the durations (`costDefType` 0), of resource 2 when they do not (1).
void RemoveMspSummaryCosts(CBrenmoDoc& plan, bool costRes, int costDefType);

}  // namespace quel
