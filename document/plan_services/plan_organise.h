#pragma once
// Organise: the plan's summary tasks replaced by a summary hierarchy made
// from the values of chosen task fields (one summary per value of the
// first field, one per value of the second below it, ...), and the summary
// structure the plan had before its first organisation put back. The
// organise field list and that kept structure are saved with the plan.
//
// Each organisation is one undo step: Undo brings back the plan's tree as
// it was, with the removed summaries' notes, user values, risks and monitor
// definitions. Bookmarked tasks are kept (removal goes through the same
// mark, which is cleared for the removal and set again afterwards).
#include <string_view>
#include <vector>

#include "model/links/link_batch.h"

namespace quel {

class CBrenmoDoc;
class CFieldName;
class CTask;

// The plan data entry, section and key that tell the plan has been organised.
inline constexpr std::string_view kOrganiseDataName = "ORGANISEMACRO";
inline constexpr std::string_view kOrganiseSettingsSection = "SETTINGS";
inline constexpr std::string_view kBeenOrganisedKey = "BEEN_ORGANISED";
// The description of the kept structure's single entry of a plan that had
// no summaries.
inline constexpr std::string_view kNoSummariesEntry = "<No summaries>";
// The dialog template of the Organize request.
inline constexpr int kOrganiseDialogId = 2680;

enum class OrganiseMode { Build, Restore };

// Build: by the plan's organise field list; Restore: the kept structure.
// False, with nothing changed, when a summary task has a logic link or a
// resource (message 8272 naming it) or a risk analysis runs. Given new
// fields, they become the plan's organise field list after the undo record
// has taken the old one (also when the organisation is refused).
bool OrganisePlan(CBrenmoDoc& plan, OrganiseMode mode, const std::vector<CFieldName>* newFields = nullptr);

// The Organize command: asks for the fields and the choice (a typed choice
// request: group 0 "Task User Field" or "Original Summary Structure", the
// latter enabled once the plan has been organised; then one group per row
// of the field grid, option 0 none and option n the field n - 1), stores the
// field list and runs OrganisePlan. True when the plan was changed.
bool OnOrganise(CBrenmoDoc& plan);

// For the undo record: a task the organisation removes (a summary or a
// generated summary), the organisation itself without undo, and its
// closing refresh (outline levels, roll-ups, analysis, views).
bool IsRemovedByOrganise(const CTask& task);
// placement: how the hierarchy links are written (the result is the same).
bool RunOrganise(CBrenmoDoc& plan, OrganiseMode mode, LinkPlacement placement = LinkPlacement::OnePass);
void FinishOrganise(CBrenmoDoc& plan);

}  // namespace quel
