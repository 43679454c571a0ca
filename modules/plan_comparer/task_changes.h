#pragma once
// The task changes section: every task both plans have, paired by ID in
// plan A's order, with one difference row for each compared field that
// differs, in the groups' order. Each group runs only when its category is
// ticked; the link, assignment, user field and risk groups are in their own
// files.
#include <cstdint>
#include <string>

#include "modules/plan_comparer/report_context.h"

namespace quel::comparer {

void WriteTaskChangesSection(ReportContext& report);
void CompareTask(ReportContext& report, Dispatch& taskA, Dispatch& taskB);
void CompareScheduledDates(ReportContext& report, const std::string& id, Dispatch& datesA, Dispatch& datesB);
void CompareParentTask(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB);
// "Normal", "Summary", "Milestone", "Monitor", "Hammock"; "Undefined" for
// any other (a finish milestone included).
std::string TaskTypeName(std::int32_t taskType);
// Whether the task's user field of that ID can be read as text; the value
// read is kept in `value` when asked.
bool TaskUserFieldExists(Dispatch& task, const std::string& fieldId, Variant* value = nullptr);

void ComparePrecedingLinks(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB);
// "<other task's ID>,<ss|sf|fs|ff>".
std::string LinkKey(Dispatch& link);
void CompareResourceAssignments(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB);
// The task user field definitions of the program's active plan, read once
// for the section (they are the ones compared, whichever plan is active).
void LoadUserFieldDefinitions(ReportContext& report);
void CompareUserFields(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB);

// The risk inputs: each object may be none.
void CompareResourceRisk(ReportContext& report, const std::string& id, const std::string& resource, Dispatch* riskA,
                         Dispatch* riskB);
void CompareDurationRisk(ReportContext& report, const std::string& id, Dispatch& distributionA, Dispatch& distributionB);
void CompareExistenceRisk(ReportContext& report, const std::string& id, Dispatch* existenceA, Dispatch* existenceB);
void CompareRiskBranch(ReportContext& report, const std::string& id, Dispatch* branchA, Dispatch* branchB);
void CompareRiskLinks(ReportContext& report, const std::string& id, Dispatch* linksA, Dispatch* linksB);

}  // namespace quel::comparer
