#pragma once
// The readers of the XER import that come after the relationships, in the
// driver's table order: resource assignments, expenses, project risks and
// the risk inputs of mapped user fields; and the branch and correlation
// passes the driver runs once the plan's tasks are final.

namespace quel {

class XerImport;

// Table "TASKRSRC": the assignments of resources and roles to the imported
// tasks; a resource twice on one task is one assignment of the sums.
void ReadXERAssignments(XerImport& xer);
// Table "PROJCOST": one Spread expense resource "EXP_<NAME>" per cost name,
// costing through "_EXPENSES", assigned once per row.
void ReadXERExpenses(XerImport& xer);
// Table "PROJRISK": one line per risk in the plan's text user field 26; a
// file without the table leaves the field alone.
void ReadXERProjectRisks(XerImport& xer);

// The mapped user fields of the tasks the activity reader appended:
// duration function or distribution, existence; correlation and branch
// texts wait in the import for the passes below. Run after the assignments:
// every risk made before them would be told of each assignment record.
void ApplyXERRiskMappings(XerImport& xer);
// The waiting branch and correlation texts, task by task in plan order; a
// text the plan refuses is reported and the field kept.
void ApplyXERBranches(XerImport& xer);
void ApplyXERCorrelations(XerImport& xer);

}  // namespace quel
