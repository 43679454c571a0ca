/*
 * Copies what the cost matrix needs out of the plan's automation objects into plain vectors. Two
 * kinds of read are mixed on purpose: a value that may be absent goes through CallMember or
 * ObjectOrNone and falls back to a default, while a failing GetText, GetLong, GetReal or
 * GetObjectValue throws AutomationFailure and ends the whole read. ReadRemainingCosts must follow
 * ReadCostResources, because it looks demand up by the names and multiplies it by the unit costs
 * stored there.
 */
#include "modules/cost_loader/matrix_plan_reading.h"

#include <set>

#include "modules/common/automation_calls.h"

namespace quel::costload {

namespace {

constexpr std::int32_t kRemainingValue = 2;
constexpr std::int32_t kOwnValuePlusSubTasks = 0;
constexpr std::int32_t kSummaryTask = 1;
// A parent chain longer than this is taken as a loop.
constexpr int kDeepestParentChain = 1000;

// The member's object, or none when the call fails.
Ref<Dispatch> ObjectOrNone(Dispatch& object, std::string_view member, std::vector<Variant> args = {}) {
  const InvokeResult got = CallMember(object, member, InvokeKind::PropertyGet, std::move(args));
  if (Failed(got.hr)) return {};
  return Ref<Dispatch>(got.value.ObjectValue());
}

// Items count from 1. The count is tested first, so an empty or unreadable collection gives none
// and Item is not asked for.
Ref<Dispatch> FirstSubResource(Dispatch& resource) {
  const Ref<Dispatch> parts = ObjectOrNone(resource, "SubResources");
  if (!parts) return {};
  const InvokeResult count = CallMember(*parts, "Count", InvokeKind::PropertyGet);
  if (Failed(count.hr) || count.value.IntValue() < 1) return {};
  return ObjectOrNone(*parts, "Item", {Variant::I4(1)});
}

// All four values or nothing: if one of them cannot be read, the caller gets nullopt and not a
// half-filled distribution.
std::optional<CostDistribution> ReadDistribution(Dispatch& part) {
  // Asked only to return one that exists.
  const Ref<Dispatch> risk = ObjectOrNone(part, "RiskAmount", {Variant::I4(0)});
  if (!risk) return std::nullopt;
  try {
    return CostDistribution{GetLong(*risk, "DistributionType"), GetReal(*risk, "Min"), GetReal(*risk, "MostLikely"),
                            GetReal(*risk, "Max")};
  } catch (const AutomationFailure&) {
    return std::nullopt;
  }
}

// The level is the number of steps up to the top: a task whose parent is a top-level task has
// level 1. A failing ParentTask call ends the climb just as a missing parent does.
int OutlineLevel(Dispatch& task) {
  int level = 0;
  Ref<Dispatch> parent = ObjectOrNone(task, "ParentTask");
  while (parent && level < kDeepestParentChain) {
    ++level;
    parent = ObjectOrNone(*parent, "ParentTask");
  }
  return level;
}

}  // namespace

std::vector<CostResource> ReadCostResources(Dispatch& plan) {
  std::vector<CostResource> read;
  ForEachMember(*GetObjectValue(plan, "Resources"), [&read](Dispatch& resource) {
    CostResource entry;
    entry.name = GetText(resource, "Name");
    entry.description = GetText(resource, "Description");
    entry.defaultLoading = GetLong(resource, "DefaultLoading");
    const InvokeResult cost = CallMember(resource, "Cost", InvokeKind::PropertyGet);
    // A cost that cannot be read counts as 0, which later makes the resource's remaining cost 0 as
    // well.
    entry.unitCost = Failed(cost.hr) ? 0.0 : cost.value.RealValue();
    if (const Ref<Dispatch> part = FirstSubResource(resource)) {
      if (const Ref<Dispatch> made = ObjectOrNone(*part, "Resource")) {
        const InvokeResult description = CallMember(*made, "Description", InvokeKind::PropertyGet);
        if (!Failed(description.hr)) entry.costType = description.value.TextValue();
      }
      // Read from the part itself, so it is filled even when the part's own resource could not be
      // reached.
      entry.distribution = ReadDistribution(*part);
    }
    read.push_back(std::move(entry));
  });
  return read;
}

void ReadRemainingCosts(Dispatch& plan, const std::vector<EstimateRowSource>& rows, std::vector<CostResource>& resources) {
  // The set drops duplicates, so rows showing resources 3, 1 and 3 lead to one pass each for 1 and
  // 3. Every index must be valid in the resources vector, as it is used unchecked below.
  std::set<std::size_t> wanted;
  for (const EstimateRowSource& row : rows) wanted.insert(row.cost);
  if (wanted.empty()) return;
  std::vector<Ref<Dispatch>> topLevel;
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&topLevel](Dispatch& task) {
    // The demand asked for below takes in sub-tasks, so adding deeper tasks here would count their
    // demand twice.
    if (GetLong(task, "SummaryLevel") == 0) topLevel.emplace_back(&task);
  });
  for (const std::size_t index : wanted) {
    CostResource& resource = resources[index];
    double demand = 0.0;
    for (const Ref<Dispatch>& task : topLevel) {
      const InvokeResult got = CallMember(*task, "GetResourceDemand", InvokeKind::Method,
                                          {Variant::Text(resource.name), Variant::I4(kRemainingValue), Variant::Date(0.0),
                                           Variant::Date(0.0), Variant::Bool(true), Variant::I4(kOwnValuePlusSubTasks)});
      // A task whose demand call fails adds nothing and the sum goes on.
      if (!Failed(got.hr)) demand += got.value.RealValue();
    }
    // With a unit cost of 50 and top-level demands of 8 and 4, this gives 600.
    resource.remainingCost = resource.unitCost * demand;
  }
}

std::vector<MatrixTask> ReadViewTasks(Dispatch& gantt) {
  std::vector<MatrixTask> tasks;
  ForEachMember(*GetObjectValue(*GetObjectValue(gantt, "TaskList"), "Tasks"), [&tasks](Dispatch& row) {
    const Ref<Dispatch> task = GetObjectValue(row, "Task");
    MatrixTask entry;
    entry.id = GetText(*task, "ID");
    entry.description = GetText(*task, "Description");
    entry.remainingDuration = GetLong(*task, "RemainingDuration");
    entry.earlyStart = GetReal(*GetObjectValue(*task, "Dates"), "EarlyStart");
    entry.summary = GetLong(*task, "TaskType") == kSummaryTask;
    entry.level = OutlineLevel(*task);
    tasks.push_back(std::move(entry));
  });
  return tasks;
}

std::vector<TaskCosts> ReadPlanTaskCosts(Dispatch& plan, const MatrixLists& lists) {
  std::vector<TaskCosts> tasks;
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&tasks, &lists](Dispatch& task) {
    TaskCosts entry{GetText(task, "ID"), {}};
    // A task outside the lists keeps its entry with no assignments, which saves the calls while
    // the result still has one entry per plan task.
    if (lists.taskRows.contains(entry.id)) {
      ForEachMember(*GetObjectValue(task, "ResourceAssignments"), [&entry](Dispatch& assignment) {
        entry.assignments.emplace_back(GetText(*GetObjectValue(assignment, "Resource"), "Name"),
                                       GetReal(assignment, "RemainingCost"));
      });
    }
    tasks.push_back(std::move(entry));
  });
  return tasks;
}

}  // namespace quel::costload
