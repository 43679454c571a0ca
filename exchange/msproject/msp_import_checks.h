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

}  // namespace quel
