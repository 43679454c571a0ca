#pragma once
// A plan for the levelling tests: the time-analysis test plan with shared
// resources (supply, level flag) and assignments (amount, loading), a
// leveller over it, and an independent count of what the levelled plan
// asks of each resource in a period.
#include <vector>

#include "model/resources/resource_supply.h"
#include "scheduling/levelling/levelling_split_runs.h"
#include "scheduling/levelling/resource_levelling.h"
#include "scheduling/calendars/task_working_time.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

class LevellingTestPlan {
 public:
  LevellingTestPlan();

  // The data date: Monday 1 January 2024.
  int DataDate() const { return plan.Date(2024, 1, 1); }
  int Day(int offset) const { return DataDate() + offset; }

  // A constant supply (level flag as given); returns the resource number
  // used by Assign.
  int AddResource(double supply, bool level = true);
  // A profiled supply: (date, supply) points.
  int AddProfiledResource(const std::vector<std::pair<int, double>>& points);
  int AddTask(int duration, int calendar = ScheduleTestPlan::kSevenDay, int type = kTaskNormal) {
    return plan.AddTask(duration, calendar, type);
  }
  CTask& Task(int task) { return plan.Task(task); }
  void Assign(int task, int resource, double amount, int loading = kLoadingNormal);

  // Writes the records and analyses the plan once.
  void Build();
  // BeginLevelling, LevelResources, EndLevelling.
  void Level(ILevellingProgress* window = nullptr);

  const CTask& Result(int task) const { return plan.Result(task); }
  // The resource record of a resource number.
  CResource& Resource(int resource) { return *plan.records.GetResource(resourceBase_ + resource); }
  int ResourceIndex(int resource) const { return resourceBase_ + resource; }
  // What the tasks ask of the resource in the period at their present dates
  // (Normal loads on the tasks' working periods from the data date on).
  double DemandAt(int resource, int period);
  // The first period from the data date to `last` where DemandAt exceeds
  // the supply; -1 when none.
  int FirstOverload(int resource, int last);
  // The task's splits.
  std::vector<SplitPair> Splits(int task) const;

  ScheduleTestPlan plan;
  RecordTaskSplitRuns runs;
  ResourceLeveller leveller;

 private:
  struct PendingAssignment {
    int task;
    int resource;
    double amount;
    int loading;
  };
  std::vector<CResource> resources_;
  std::vector<PendingAssignment> assignments_;
  TaskWorkingTime workingTime_;
  int resourceBase_ = 0;
};

}  // namespace quel
