// Assignments recorded in a batch end exactly as the same assignments
// inserted one at a time: the same table, block starts, counts, refusals
// and the same inserted positions heard by index holders.
#include "model/resources/assignment_batch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/application_context.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"
#include "model/resources/plan_resources.h"

namespace quel {
namespace {

constexpr int kResources = 12;

// Holds one index per assignment record there was at the start and follows
// the inserts it hears.
class AssignmentIndexHolder final : public IRecordRenumberingObserver {
 public:
  explicit AssignmentIndexHolder(PlanRecords& store) : store_(store) {
    for (int i = 0; i < store.GetAssignmentCount(); ++i) held.push_back(i);
    store_.AddRecordObserver(this);
  }
  ~AssignmentIndexHolder() override { store_.RemoveRecordObserver(this); }
  AssignmentIndexHolder(const AssignmentIndexHolder&) = delete;
  AssignmentIndexHolder& operator=(const AssignmentIndexHolder&) = delete;
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Assignments) return;
    for (int& entry : held) entry = RenumberAfterInsert(entry, index);
    ++inserts;
    // Observers are told once the owner's block holds the new record.
    bool owned = false;
    store_.Tasks().ForEach([&](const CTask& task) {
      owned = owned || (index >= task.FirstAssignment &&
                        index < task.FirstAssignment + task.AssignmentCount + task.SummaryAssignmentCount);
    });
    if (!owned) ++unowned;
  }
  void OnRecordRemoved(PlanTable, int) override {}
  std::vector<int> held;
  int inserts = 0;
  int unowned = 0;

 private:
  PlanRecords& store_;
};

// One insert: task (may be bad), group (may be bad) and resource; or, with
// appendTask, a new task appended before it (without records).
struct AssignmentStep {
  int task = 0;
  int group = 0;
  int resource = 0;
  bool appendTask = false;
};
using AssignmentSteps = std::vector<AssignmentStep>;

struct AssignmentBatchPlan {
  int AddTask(const std::string& id) {
    CTask task = store.GetDefaultTask();
    task.ID = id;
    EXPECT_TRUE(store.AppendTask(task));
    return store.GetTaskCount() - 1;
  }
  ApplicationContext context;
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
};

CAssignment Assignment(int resource, double amount) {
  CAssignment a;
  a.Resource = resource;
  a.Amount = amount;
  return a;
}

// Tasks T0..T{n-1} and resources; assignments inserted one by one in random
// task order (so blocks lie anywhere in the table, with both groups), every
// fourth task without any.
void BuildAssignmentPlan(AssignmentBatchPlan& plan, int tasks, unsigned seed) {
  for (int r = 0; r < kResources; ++r)
    ASSERT_TRUE(plan.resources.AddResource("R" + std::to_string(r), "", kLoadingNormal, 1.0, -1, false, true, false));
  for (int t = 0; t < tasks; ++t) plan.AddTask("T" + std::to_string(t));
  std::mt19937 random(seed);
  for (int i = 0; i < tasks * 2; ++i) {
    const int task = static_cast<int>(random() % static_cast<unsigned>(tasks));
    if (task % 4 == 3) continue;
    ASSERT_TRUE(plan.resources.InsertAssignment(task, Assignment(i % kResources, i), static_cast<int>(random() % 2)));
  }
}

AssignmentSteps RandomSteps(int tasks, int count, unsigned seed) {
  std::mt19937 random(seed);
  AssignmentSteps steps;
  int known = tasks;
  for (int i = 0; i < count; ++i) {
    AssignmentStep step;
    step.appendTask = random() % 20 == 0;
    if (step.appendTask) ++known;
    // Mostly good tasks; now and then one outside the table.
    step.task = static_cast<int>(random() % static_cast<unsigned>(known + 2)) - 1;
    // Now and then a group that does not exist.
    step.group = random() % 25 == 0 ? 2 : static_cast<int>(random() % 2);
    step.resource = static_cast<int>(random() % kResources);
    steps.push_back(step);
  }
  return steps;
}

struct AssignmentOutcome {
  std::vector<char> results;
  std::vector<std::tuple<int, int, double>> table;  // resource, amount (order of the table)
  std::vector<std::tuple<int, int, int>> blocks;    // first, resources, summaries per task
  std::vector<int> held;
  int inserts = 0;
  int unowned = 0;
};

// `damage` may spoil the plan before the inserts; OneByOne is the
// reference every placement must equal.
template <typename Damage>
AssignmentOutcome ReplayAssignments(int tasks, unsigned seed, const AssignmentSteps& steps, AssignmentPlacement placement, Damage damage) {
  AssignmentBatchPlan plan;
  BuildAssignmentPlan(plan, tasks, seed);
  damage(plan.store);
  AssignmentIndexHolder holder(plan.store);
  AssignmentOutcome outcome;
  {
    AssignmentBatch batch(plan.store, plan.resources, placement);
    double amount = 1000.0;
    for (const AssignmentStep& step : steps) {
      if (step.appendTask) plan.AddTask("N" + std::to_string(plan.store.GetTaskCount()));
      const bool added = batch.InsertAssignment(step.task, Assignment(step.resource, amount++), step.group);
      outcome.results.push_back(added ? 1 : 0);
    }
  }  // the batch commits when it ends
  for (int i = 0; i < plan.store.GetAssignmentCount(); ++i) {
    const CAssignment& a = *plan.store.GetAssignment(i);
    outcome.table.emplace_back(i, a.Resource, a.Amount);
  }
  plan.store.Tasks().ForEach([&](const CTask& t) {
    outcome.blocks.emplace_back(t.FirstAssignment, t.AssignmentCount, t.SummaryAssignmentCount);
  });
  outcome.held = holder.held;
  outcome.inserts = holder.inserts;
  outcome.unowned = holder.unowned;
  return outcome;
}

void ExpectSameAssignments(const AssignmentOutcome& expected, const AssignmentOutcome& actual) {
  EXPECT_EQ(actual.results, expected.results);
  EXPECT_TRUE(actual.table == expected.table) << "the assignment tables differ";
  EXPECT_TRUE(actual.blocks == expected.blocks) << "the task blocks differ";
  EXPECT_EQ(actual.held, expected.held);
  EXPECT_EQ(actual.inserts, expected.inserts);
  EXPECT_EQ(actual.unowned, expected.unowned);
}

void NoDamage(PlanRecords&) {}

TEST(AssignmentBatchTest, EndsAsTheAssignmentsInsertedOneByOne) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    const int tasks = 5 + static_cast<int>(seed % 4) * 10;
    const AssignmentSteps steps = RandomSteps(tasks, 60, seed * 7919U);
    const AssignmentOutcome expected = ReplayAssignments(tasks, seed, steps, AssignmentPlacement::OneByOne, NoDamage);
    ExpectSameAssignments(expected, ReplayAssignments(tasks, seed, steps, AssignmentPlacement::OnePass, NoDamage));
  }
}

TEST(AssignmentBatchTest, IntoAnEmptyTableKeepsTheOrderBlocksWereStarted) {
  // T2 starts its block first, T0 second; T2's later records stay in its block.
  const AssignmentSteps steps = {{2, 0, 1}, {0, 1, 2}, {2, 1, 3}, {0, 0, 4}, {2, 0, 5}, {1, 1, 6}};
  const auto empty = [](AssignmentBatchPlan& plan) {
    for (int t = 0; t < 3; ++t) plan.AddTask("T" + std::to_string(t));
  };
  AssignmentOutcome outcomes[2];
  const AssignmentPlacement placements[2] = {AssignmentPlacement::OneByOne, AssignmentPlacement::OnePass};
  for (int i = 0; i < 2; ++i) {
    AssignmentBatchPlan plan;
    empty(plan);
    AssignmentIndexHolder holder(plan.store);
    {
      AssignmentBatch batch(plan.store, plan.resources, placements[i]);
      for (const AssignmentStep& step : steps)
        outcomes[i].results.push_back(batch.InsertAssignment(step.task, Assignment(step.resource, 1.0), step.group));
    }
    for (int a = 0; a < plan.store.GetAssignmentCount(); ++a)
      outcomes[i].table.emplace_back(a, plan.store.GetAssignment(a)->Resource, 1.0);
    plan.store.Tasks().ForEach([&](const CTask& t) {
      outcomes[i].blocks.emplace_back(t.FirstAssignment, t.AssignmentCount, t.SummaryAssignmentCount);
    });
    outcomes[i].inserts = holder.inserts;
    outcomes[i].unowned = holder.unowned;
  }
  ExpectSameAssignments(outcomes[0], outcomes[1]);
  // T2's block: resources 1 and 5, then its summary record 3; then T0's
  // block: 4, then its summary record 2; then T1's.
  const std::vector<std::tuple<int, int, double>> table = {{0, 1, 1.0}, {1, 5, 1.0}, {2, 3, 1.0}, {3, 4, 1.0},
                                                           {4, 2, 1.0}, {5, 6, 1.0}};
  EXPECT_TRUE(outcomes[1].table == table);
  EXPECT_EQ(outcomes[1].unowned, 0);
}

TEST(AssignmentBatchTest, ADamagedTableIsChangedOneAtATimeAsBefore) {
  struct Case {
    const char* name;
    void (*damage)(PlanRecords&);
  };
  const Case cases[] = {
      {"blocks overlap",
       [](PlanRecords& store) {
         CTask& a = *store.GetTask(0);
         CTask& b = *store.GetTask(1);
         b.FirstAssignment = a.FirstAssignment;
       }},
      {"a block past the table's end",
       [](PlanRecords& store) { store.GetTask(2)->FirstAssignment = store.GetAssignmentCount(); }},
      {"a negative count", [](PlanRecords& store) { store.GetTask(4)->SummaryAssignmentCount = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AssignmentSteps steps = RandomSteps(20, 50, 77);
    const AssignmentOutcome expected = ReplayAssignments(20, 5, steps, AssignmentPlacement::OneByOne, c.damage);
    ExpectSameAssignments(expected, ReplayAssignments(20, 5, steps, AssignmentPlacement::OnePass, c.damage));
  }
}

TEST(AssignmentBatchTest, ATaskAppendedWithRecordsOfItsOwnEndsTheBatchAsOneByOneWould) {
  const auto run = [](AssignmentPlacement placement) {
    AssignmentBatchPlan plan;
    BuildAssignmentPlan(plan, 10, 3);
    AssignmentOutcome outcome;
    AssignmentIndexHolder holder(plan.store);
    {
      AssignmentBatch batch(plan.store, plan.resources, placement);
      // A copy of task 0: it names task 0's block, which the batch never checked.
      CTask copy = *plan.store.GetTask(0);
      copy.ID = "copy";
      EXPECT_TRUE(plan.store.AppendTask(copy));
      outcome.results.push_back(batch.InsertAssignment(0, Assignment(1, 1.0), 0));
      outcome.results.push_back(batch.InsertAssignment(10, Assignment(2, 2.0), 1));
      outcome.results.push_back(batch.InsertAssignment(1, Assignment(3, 3.0), 0));
    }
    for (int i = 0; i < plan.store.GetAssignmentCount(); ++i)
      outcome.table.emplace_back(i, plan.store.GetAssignment(i)->Resource, plan.store.GetAssignment(i)->Amount);
    plan.store.Tasks().ForEach([&](const CTask& t) {
      outcome.blocks.emplace_back(t.FirstAssignment, t.AssignmentCount, t.SummaryAssignmentCount);
    });
    outcome.held = holder.held;
    outcome.inserts = holder.inserts;
    return outcome;
  };
  ExpectSameAssignments(run(AssignmentPlacement::OneByOne), run(AssignmentPlacement::OnePass));
}

}  // namespace
}  // namespace quel
