#pragma once
namespace quel {

// The risk section of the native plan file: the number of risks, then one
// risk record per risk in list order (the plan file form, without the
// clipboard texts). The check markers around it are the plan writer's.
//
// A section that cannot be right (a negative or overlong count, a record of
// an unknown version) throws CArchiveException naming the record, and the
// plan's list is left as it was: the records read go into a list of their
// own, which replaces the plan's only once the whole section was read.
struct PlanFileParts;

// Writes the section from parts.risks (none: a count of 0); with
// parts.riskRecordsLeftOut only the count.
void WritePlanRiskSection(PlanFileParts& parts);
// Reads the section into parts.risks and returns the count. Parts without a
// risk list refuse a file that holds risks. With parts.riskRecordsLeftOut
// the section is the count alone and the list is left empty.
int ReadPlanRiskSection(PlanFileParts& parts);
// After the section: a file saved before build 8.5.0040 keeps pending
// correlations, which become pairs; "same as" parents outside the list or
// closing a chain on itself are cleared, so that no walk along a chain can
// run for ever.
void FinishPlanRiskSection(PlanFileParts& parts, bool pendingCorrelations);
// Once the records are final: every risk is bound to its element again and
// risks no element refers to are dropped.
void RebindLoadedRisks(PlanFileParts& parts);

}  // namespace quel
