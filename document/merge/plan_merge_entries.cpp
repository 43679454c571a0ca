/*
 * Converts a plan's merge list to merge entries and back. Reading and appending go through the
 * list's text form, while replacing writes the stored lines straight into the plan's companion
 * values.
 */
#include "document/merge/plan_merge_entries.h"

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/merge/merge_list_text.h"

namespace quel {

std::vector<CMergeObject> GetPlanMergeEntries(const CBrenmoDoc& plan) {
  StringArray lines;
  AppendMergeListLines(plan.MergeListToText(), lines);
  return std::vector<CMergeObject>(lines.begin(), lines.end());
}

void AppendPlanMergeEntries(CBrenmoDoc& plan, const std::vector<CMergeObject>& entries) {
  StringArray lines;
  lines.reserve(entries.size());
  for (const CMergeObject& entry : entries) lines.push_back(entry.GetStoredLine());
  plan.MergeListFromText(JoinMergeListText(lines));
}

void SetPlanMergeEntries(CBrenmoDoc& plan, const std::vector<CMergeObject>& entries) {
  // A reference, so the plan itself changes here; an empty vector leaves it with no merged plans.
  StringArray& lines = plan.GetFileCompanion().values.mergedPlans;
  lines.clear();
  for (const CMergeObject& entry : entries) lines.push_back(entry.GetStoredLine());
}

}  // namespace quel
