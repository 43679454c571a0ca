/*
 * Turns a results file into the rows of three lists, and the chosen rows back into indexes of the
 * plan. Each row carries the file's index, and since file and plan may number tasks and resources
 * differently, the way back goes through their IDs.
 */
#include "document/risk/risk_export_choices.h"

#include <algorithm>

#include "core/text/code_conversions.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "risk/results/risk_results_file.h"

namespace quel {

namespace {

// Stable, so rows whose texts differ only in case keep the file's order.
void SortRows(std::vector<RiskExportRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RiskExportRow& a, const RiskExportRow& b) { return CompareNoCase(a.text, b.text) < 0; });
}

}  // namespace

RiskExportLists BuildRiskExportLists(CRiskFile& file) {
  RiskExportLists lists;
  const int tasks = std::max(file.GetTaskCount(), 0);
  for (int entry = 0; entry < tasks; ++entry) {
    std::string id;
    std::string description;
    int parent = 0;
    int type = 0;
    int critical = 0;
    // Skipped entries and the later sort break the link between position and entry, so each row
    // keeps its own index.
    if (!file.ReadTaskNames(entry, id, description, parent, type, critical)) continue;
    lists.tasks.push_back({Format("%s: %s - %s", GetTaskTypeName(TaskTypeForDisplay(type)), id, description), entry});
  }
  // The whole plan takes the index after the last task: with 5 tasks the entries are 0 to 4 and
  // the plan is 5.
  lists.tasks.push_back({LoadResString(kStrEntirePlanChoice), tasks});
  SortRows(lists.tasks);

  const int resources = std::max(file.GetResourceCount(), 0);
  for (int resource = 0; resource < resources; ++resource) {
    std::string id;
    std::string description;
    if (file.ReadResourceNames(resource, id, description))
      lists.resources.push_back({Format("%s - %s", id, description), resource});
  }
  lists.resourcesEnabled = !lists.resources.empty();
  if (lists.resourcesEnabled)
    SortRows(lists.resources);
  else
    lists.resources.push_back({LoadResString(kStrNoResources), 0});

  lists.cashFlowsEnabled = file.HasIrr();
  if (lists.cashFlowsEnabled)
    lists.cashFlows = {{LoadResString(kStrNpv), 0}, {LoadResString(kStrIrr), 1}};
  else
    lists.cashFlows = {{LoadResString(kStrNoCashFlows), 0}};
  return lists;
}

std::string CheckRiskExportSelection(const RiskExportSelection& selection) {
  return selection.IsEmpty() ? LoadResString(kStrSelectSomething) : std::string();
}

RiskExportSelection RiskExportItemsForPlan(CRiskFile& file, const CBrenmoDoc& plan,
                                           const RiskExportSelection& selection) {
  RiskExportSelection items;
  const PlanRecords& records = plan.GetRecords();
  const int fileTasks = std::max(file.GetTaskCount(), 0);
  for (const int entry : selection.tasks) {
    // The whole plan's index is the file's task count, which has to become the plan's own count: 5
    // in the file may be 7 here.
    if (entry >= fileTasks) {
      items.tasks.push_back(records.GetTaskCount());
      continue;
    }
    std::string id;
    std::string description;
    int parent = 0;
    int type = 0;
    int critical = 0;
    if (!file.ReadTaskNames(entry, id, description, parent, type, critical)) continue;
    const int task = plan.GetTaskIndexById(id);
    if (task >= 0) items.tasks.push_back(task);
  }
  for (const int resource : selection.resources) {
    std::string id;
    std::string description;
    if (!file.ReadResourceNames(resource, id, description)) continue;
    // A resource whose ID the plan does not have is dropped.
    int r = -1;
    if (plan.FindResourceIndexById(id, r)) items.resources.push_back(r);
  }
  // These are fixed numbers, 0 and 1, that mean the same in file and plan.
  items.cashFlows = selection.cashFlows;
  return items;
}

}  // namespace quel
