#pragma once
// The plan's merge entries, read from and added to its merge list.
#include <vector>

#include "document/merge/merge_object.h"

namespace quel {

class CBrenmoDoc;

std::vector<CMergeObject> GetPlanMergeEntries(const CBrenmoDoc& plan);
// Appends the entries after those the plan holds, in order.
void AppendPlanMergeEntries(CBrenmoDoc& plan, const std::vector<CMergeObject>& entries);
// The plan's merge entries replaced by these.
void SetPlanMergeEntries(CBrenmoDoc& plan, const std::vector<CMergeObject>& entries);

}  // namespace quel
