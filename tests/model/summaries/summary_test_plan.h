#pragma once
// A plan for summary, monitor and percent-complete tests: the network test
// plan with fakes of the plan services (recording what they are asked), a
// filter factory whose filters select tasks by ID, the summary hierarchy
// and the monitor table on it, and a check of the summary tree's rules.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/summaries/monitor_tasks.h"
#include "model/summaries/summary_children.h"
#include "model/summaries/summary_hierarchy.h"
#include "model/summaries/summary_rollup.h"
#include "model/summaries/summary_services.h"
#include "model/filters/task_matcher.h"
#include "model/task_type_services.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {

// Plan options, risks, costs and working time as the model sees them. Every
// sub-unit works; costs are the task's own members unless it is ignored.
class FakeTaskTypeServices final : public ITaskTypeServices {
 public:
  explicit FakeTaskTypeServices(PlanRecords& store) : store_(store) {}

  int NormalPercentCompleteMethod() const override { return normalMethod; }
  int SummaryPercentCompleteMethod() const override { return summaryMethod; }
  int MilestonePercentCompleteMethod() const override { return milestoneMethod; }
  std::int32_t GetDataDate() const override { return dataDate; }
  std::int32_t GetTimeAxisLength() const override { return axisLength; }
  bool IsUpdateOdurFromTargetsOn() const override { return updateOdurFromTargets; }
  double GetTaskCost(const CTask& task, char kind) const override {
    if (task.IgnoreTask || task.Excluded) return 0.0;
    switch (kind) {
      case 'b':
        return task.BudgetCost;
      case 'r':
        return task.RemainingCost;
      case 'e':
        return task.EarnedCost;
      case 'a':
        return task.ActualCost;
      default:
        return 0.0;
    }
  }
  void DeleteTaskRisk(int risk) override {
    deletedRisks.push_back(risk);
    store_.Tasks().ForEach([risk](CTask& task) {
      for (std::int32_t* held : {&task.DurationRisk, &task.LinksRisk, &task.BranchRisk, &task.ExistenceRisk}) {
        if (*held == risk) *held = -1;
        else if (*held > risk) --*held;
      }
    });
  }
  void RecomputePercentLags(int task, bool report) override { percentLags.push_back({task, report}); }
  // Every sub-unit works: the span, both ends included.
  std::int32_t CountTaskWorkingSubUnits(const CTask&, std::int32_t first, std::int32_t second) override {
    countCalls.push_back({first, second});
    return (first < second ? second - first : first - second) + 1;
  }
  // Two sub-units per step, so a test sees that working time was asked.
  std::int32_t AddTaskWorkingSubUnits(const CTask&, std::int32_t date, std::int32_t n) override {
    return date + 2 * n;
  }

  int normalMethod = 1;
  int summaryMethod = 3;
  int milestoneMethod = 4;
  std::int32_t dataDate = 100;
  std::int32_t axisLength = 73000;
  bool updateOdurFromTargets = true;
  std::vector<int> deletedRisks;
  std::vector<std::pair<int, bool>> percentLags;
  std::vector<std::pair<std::int32_t, std::int32_t>> countCalls;

 private:
  PlanRecords& store_;
};

// The steps after a re-parenting, recorded in the order asked.
class FakeSummaryServices final : public ISummaryServices {
 public:
  bool IsRiskAnalysisRunning() const override { return riskRunning; }
  void NotifyTaskReparented(int task) override { calls.push_back("reparented " + std::to_string(task)); }
  void CheckNetworkForLoops() override { calls.push_back("loops"); }
  void SetNeedsAnalysis() override { calls.push_back("needs analysis"); }
  void UpdateAllLinkEnds() override { calls.push_back("link ends"); }
  void ReportPlanChanged() override { calls.push_back("changed"); }

  bool riskRunning = false;
  std::vector<std::string> calls;
};

// A filter selecting the tasks whose IDs it lists.
class IdFilter final : public ITaskMatcher {
 public:
  IdFilter() = default;
  explicit IdFilter(std::set<std::string> selected) : ids(std::move(selected)) {}
  bool MatchTask(const CTask& task) const override { return ids.count(task.ID) != 0; }
  std::set<std::string> ids;
};

class IdFilterFactory final : public IMonitorFilterFactory {
 public:
  std::unique_ptr<ITaskMatcher> NewFilter() override {
    ++made;
    return std::make_unique<IdFilter>();
  }
  std::unique_ptr<ITaskMatcher> CopyFilter(const ITaskMatcher& filter) override {
    ++copied;
    return std::make_unique<IdFilter>(dynamic_cast<const IdFilter&>(filter));
  }
  int made = 0;
  int copied = 0;
};

class SummaryTestPlan : public NetworkTestPlan {
 public:
  int Parent(const std::string& id) const { return GetParentTaskIndex(store, Index(id)); }
  std::string ParentId(const std::string& id) const {
    const int parent = Parent(id);
    return parent < 0 ? "" : store.GetTask(parent)->ID;
  }

  // The tree's rules: a task is a summary exactly when it has a child, no
  // task is its own ancestor, and the link halves are sound.
  ::testing::AssertionResult TreeIsSound() const {
    if (auto links = NetworkIsSound(); !links) return links;
    for (int t = 0; t < store.GetTaskCount(); ++t) {
      const CTask& task = *store.GetTask(t);
      if ((task.TaskType == kTaskSummary) != HasChildTask(store, task))
        return ::testing::AssertionFailure() << task.ID << " has type " << task.TaskType;
      if (task.IsDescendantOf(t)) return ::testing::AssertionFailure() << task.ID << " is its own ancestor";
    }
    return ::testing::AssertionSuccess();
  }

  FakeTaskTypeServices plan{store};
  FakeSummaryServices services;
  IdFilterFactory filters;
  SummaryHierarchy hierarchy{context, store, resources, network, plan, services};
  PlanMonitors monitors{context, store, resources, network, plan, filters};
};

}  // namespace quel
