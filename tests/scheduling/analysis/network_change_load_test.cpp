// A load told which task records and link halves changed reads those alone,
// pairs again only the halves between the tasks whose links changed and
// keeps the calendar sets: the working data then schedules as a load of
// every record does (same pairs, same flags, same dates and floats), and a
// change it cannot take alone (a task's type, splits or link block, a
// resource's calendar) makes it a load of every record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "scheduling/analysis/summary_rollup_order.h"
#include "tests/scheduling/analysis/schedule_values.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// Summaries over groups of tasks (or none: `flat`), links of every kind
// with lags on every lag calendar code, two links of different kinds
// between some pairs of tasks, progress before the data date, a resource
// on its own calendar.
void GenerateChangePlan(unsigned seed, ScheduleTestPlan& plan, bool flat = false) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int planStart = plan.Date(2024, 1, 1);
  plan.analysis.Settings().DataDate = planStart + 10;
  plan.analysis.Settings().RetainedLogic = seed % 2 == 0;
  const int tasks = 60;
  int summary = -1;
  for (int t = 0; t < tasks; ++t) {
    if (t % 12 == 0) {
      summary = flat ? plan.AddTask(1) : plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskSummary);
      continue;
    }
    const int task = plan.AddTask(below(3) == 0 ? 0 : 1 + below(8), below(3));
    if (!flat) {
      plan.Task(task).SummaryLevel = 1;
      plan.Parent(summary, task);
    }
    if (t < 10 && below(2) == 0) plan.Task(task).ActualStart = planStart + below(5);
  }
  plan.AssignResource(5, ScheduleTestPlan::kSixDay);
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish, kLinkStartToFinish};
  const int lagCodes[] = {0, -1, -2, -3, 1, 2};
  for (int successor = 2; successor < tasks; ++successor) {
    if (successor % 12 == 0) continue;
    for (int l = 0; l < 1 + below(2); ++l) {
      int predecessor = successor - 1 - below(std::min(successor - 1, 15));
      // (Where that is the task itself, the link loops.)
      if (predecessor % 12 == 0 && below(2) == 0 && !flat) predecessor = predecessor + 1;
      const int kind = kinds[below(4)];
      plan.Link(predecessor, successor, kind, below(3) == 0 ? below(4) - 1 : 0, lagCodes[below(6)]);
      // Now and then a second link between the same two tasks.
      if (below(8) == 0) plan.Link(predecessor, successor, kinds[(kind + 1) % 4], 1, 0);
    }
  }
  plan.Build();
}

// The successor half that pairs with the predecessor half `half` of `task`
// in a sound plan (same tasks, same kind, the same place among such).
int PairingSuccessorHalf(const PlanRecords& records, int task, int half) {
  const CLink& link = *records.GetLink(half);
  const CTask& owner = *records.GetTask(task);
  int rank = 0;
  for (int i = owner.FirstLink; i < half; ++i) {
    const CLink& other = *records.GetLink(i);
    if (other.Task == link.Task && other.Kind == link.Kind) ++rank;
  }
  const CTask& predecessor = *records.GetTask(link.Task);
  const int first = predecessor.FirstLink + predecessor.PredecessorCount;
  for (int i = first; i < first + predecessor.SuccessorCount; ++i) {
    const CLink& other = *records.GetLink(i);
    if (other.Task == task && other.Kind == link.Kind && rank-- == 0) return i;
  }
  return -1;
}

// One edit of the records and the records it names.
struct NetworkEdit {
  const char* name;
  // Edits the plan, naming the tasks and halves it changed.
  std::function<void(PlanRecords&, std::vector<int>&, std::vector<int>&)> apply;
  // Whether the load can take it from the named records alone.
  bool loadsChangesOnly;
};

std::vector<NetworkEdit> NetworkEdits() {
  const auto bothHalves = [](PlanRecords& records, int task, std::vector<int>& links,
                             const std::function<void(CLink&)>& change) {
    const int half = FirstLogicPredecessorHalf(records, task);
    const int twin = PairingSuccessorHalf(records, task, half);
    for (const int h : {half, twin}) {
      change(*records.GetLink(h));
      links.push_back(h);
    }
  };
  return {
      {"kind changed",
       [=](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         bothHalves(records, 30, links, [](CLink& link) {
           link.Kind = link.Kind == kLinkFinishToStart ? kLinkStartToStart : kLinkFinishToStart;
         });
       },
       true},
      {"link switched off",
       [=](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         bothHalves(records, 41, links, [](CLink& link) { link.Ignore = 1; });
       },
       true},
      {"lag and lag calendar",
       [=](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         bothHalves(records, 22, links, [](CLink& link) {
           link.Lag = 3;
           link.LagCalendar = 3;
         });
       },
       true},
      {"one half names another task",
       [](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         // A damaged block: the half no longer pairs, the one it names
         // gains none.
         const int half = FirstLogicPredecessorHalf(records, 50);
         records.GetLink(half)->Task = 47;
         links.push_back(half);
       },
       true},
      {"two predecessor halves swap the tasks they name",
       [](PlanRecords& records, std::vector<int>&, std::vector<int>& links) {
         for (int t = 59; t > 0; --t) {
           const CTask& task = *records.GetTask(t);
           std::vector<int> logic;
           for (int i = 0; i < task.PredecessorCount; ++i)
             if (!IsHierarchyLinkKind(records.GetLink(task.FirstLink + i)->Kind)) logic.push_back(task.FirstLink + i);
           if (logic.size() < 2 || records.GetLink(logic[0])->Task == records.GetLink(logic[1])->Task) continue;
           std::swap(records.GetLink(logic[0])->Task, records.GetLink(logic[1])->Task);
           std::swap(records.GetLink(logic[0])->Kind, records.GetLink(logic[1])->Kind);
           links.push_back(logic[0]);
           links.push_back(logic[1]);
           return;
         }
         FAIL() << "no task with two logic links";
       },
       true},
      {"duration, constraint and calendar of a task",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         CTask& task = *records.GetTask(33);
         task.RemainingDuration += 4;
         task.Calendar = ScheduleTestPlan::kSixDay;
         task.ConstraintType = kConstraintStartOnOrAfter;
         task.ConstraintDate = task.EarlyStart + 6;
         tasks.push_back(33);
         tasks.push_back(-1);  // outside the table: passed over
       },
       true},
      {"a task becomes a milestone type",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         records.GetTask(20)->TaskType = kTaskFinishMilestone;
         tasks.push_back(20);
       },
       false},
      {"a task's outline level",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         records.GetTask(21)->SummaryLevel = 2;
         tasks.push_back(21);
       },
       false},
      {"a resource's calendar",
       [](PlanRecords& records, std::vector<int>& tasks, std::vector<int>&) {
         records.GetResource(0)->WorkCalendar = ScheduleTestPlan::kSevenDay;
         tasks.push_back(5);
       },
       false},
  };
}

class NetworkChangeLoadTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(NetworkChangeLoadTest, ChangedRecordsOnlyScheduleAsALoadOfAll) {
  for (const NetworkEdit& edit : NetworkEdits()) {
    SCOPED_TRACE(edit.name);
    ScheduleTestPlan plan;
    GenerateChangePlan(GetParam(), plan);
    const ScheduleSettings& settings = plan.analysis.Settings();
    LoadedSchedule kept;
    kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
    ScheduleValuesAfterRun(kept, settings);
    std::vector<int> tasks;
    std::vector<int> links;
    edit.apply(plan.records, tasks, links);
    EXPECT_EQ(kept.loader.LoadNetworkChanges(plan.records, plan.calendars, plan.splits, settings, kept.sets,
                                             kept.data, tasks, links),
              edit.loadsChangesOnly);
    LoadedSchedule fresh;
    fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
    EXPECT_EQ(FirstValueDifference(ScheduleValuesAfterRun(fresh, settings), ScheduleValuesAfterRun(kept, settings)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NetworkChangeLoadTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// What an edit that puts link records in or takes them out names to the
// load.
struct LinkTableChange {
  std::vector<int> tasks;
  std::vector<int> links;
  std::vector<int> inserted;
  std::vector<int> removed;
};

// A link put into the records: the predecessor half first in the
// successor's block, the successor half first among the predecessor's
// successor halves.
void InsertTableLink(PlanRecords& records, int predecessor, int successor, int kind, LinkTableChange& change) {
  const auto put = [&](int owner, int at, const CLink& link) {
    // Positions noted before move with the records after them.
    for (int& h : change.inserted)
      if (h >= at) ++h;
    ASSERT_TRUE(records.InsertLinkRecord(owner, at, link));
    change.inserted.push_back(at);
  };
  CLink toSuccessor;
  toSuccessor.Task = successor;
  toSuccessor.Kind = kind;
  CLink toPredecessor = toSuccessor;
  toPredecessor.Task = predecessor;
  CTask& from = *records.GetTask(predecessor);
  put(predecessor, from.FirstLink + from.PredecessorCount, toSuccessor);
  ++from.SuccessorCount;
  CTask& to = *records.GetTask(successor);
  put(successor, to.FirstLink, toPredecessor);
  ++to.PredecessorCount;
  std::sort(change.inserted.begin(), change.inserted.end());
  change.tasks.push_back(predecessor);
  change.tasks.push_back(successor);
}

// Takes out the first logic link of `successor` with its twin.
void RemoveTableLink(PlanRecords& records, int successor, LinkTableChange& change) {
  const int half = FirstLogicPredecessorHalf(records, successor);
  const int twin = PairingSuccessorHalf(records, successor, half);
  const int predecessor = records.GetLink(half)->Task;
  ASSERT_GE(twin, 0);
  change.removed = {std::min(half, twin), std::max(half, twin)};
  for (const int h : {std::max(half, twin), std::min(half, twin)})
    ASSERT_TRUE(records.RemoveLinkRecord(h == half ? successor : predecessor, h));
  --records.GetTask(successor)->PredecessorCount;
  --records.GetTask(predecessor)->SuccessorCount;
  change.tasks.push_back(predecessor);
  change.tasks.push_back(successor);
}

struct LinkTableEditCase {
  const char* name;
  std::function<void(PlanRecords&, LinkTableChange&)> apply;
  bool loadsChangesOnly;
  // The kept order of the plan without summaries is mended in place rather
  // than sorted again (the other plan's order is walked where its links
  // loop, and is then built again).
  bool mendedWithoutSummaries;
};

std::vector<LinkTableEditCase> LinkTableEditCases() {
  return {
      {"a link added along the order",
       [](PlanRecords& records, LinkTableChange& change) {
         InsertTableLink(records, 14, 40, kLinkFinishToStart, change);
       },
       true, true},
      {"a link removed",
       [](PlanRecords& records, LinkTableChange& change) { RemoveTableLink(records, 33, change); }, true, true},
      {"two links added, one of them between tasks already linked",
       [](PlanRecords& records, LinkTableChange& change) {
         InsertTableLink(records, 3, 57, kLinkStartToStart, change);
         const int half = FirstLogicPredecessorHalf(records, 45);
         InsertTableLink(records, records.GetLink(half)->Task, 45, records.GetLink(half)->Kind, change);
       },
       true, true},
      {"a link added against the table order",
       [](PlanRecords& records, LinkTableChange& change) {
         InsertTableLink(records, 58, 2, kLinkFinishToFinish, change);
       },
       true, false},
      {"a link added that closes a loop",
       [](PlanRecords& records, LinkTableChange& change) {
         const int half = FirstLogicPredecessorHalf(records, 50);
         InsertTableLink(records, 50, records.GetLink(half)->Task, kLinkFinishToStart, change);
       },
       true, false},
      {"a lag changed beside a link removed",
       [](PlanRecords& records, LinkTableChange& change) {
         RemoveTableLink(records, 20, change);
         const int half = FirstLogicPredecessorHalf(records, 44);
         const int twin = PairingSuccessorHalf(records, 44, half);
         for (const int h : {half, twin}) {
           records.GetLink(h)->Lag = 2;
           change.links.push_back(h);
         }
       },
       true, true},
      {"the owner of an inserted half not named",
       [](PlanRecords& records, LinkTableChange& change) {
         InsertTableLink(records, 10, 30, kLinkFinishToStart, change);
         change.tasks.pop_back();
       },
       false, false},
  };
}

// Every task's link block as the load keeps it (the start of an empty one
// left out).
std::vector<std::int64_t> KeptLinkBlocks(const ScheduleData& data) {
  std::vector<std::int64_t> blocks;
  for (const FixedTaskFields& task : data.fixed) {
    const bool empty = task.PredecessorCount + task.SuccessorCount == 0;
    blocks.insert(blocks.end(), {empty ? -1 : task.FirstLink, task.PredecessorCount, task.SuccessorCount});
  }
  return blocks;
}

// Every link half's twin as the load keeps it.
std::vector<std::int32_t> KeptTwins(const ScheduleData& data) {
  std::vector<std::int32_t> twins;
  for (const ScheduleLink& link : data.links) twins.push_back(link.Twin);
  return twins;
}

// A kept analysis as it starts: every record loaded and the passes run once.
void LoadAllAndRun(ScheduleTestPlan& plan, LoadedSchedule& kept) {
  const ScheduleSettings& settings = plan.analysis.Settings();
  kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
  ScheduleValuesAfterRun(kept, settings);
}

// Loads a link table change into the kept data; false when the load read
// every record instead.
bool LoadLinkTableChange(ScheduleTestPlan& plan, LoadedSchedule& kept, const LinkTableChange& change) {
  return kept.loader.LoadNetworkChanges(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(),
                                        kept.sets, kept.data, change.tasks, change.links,
                                        LinkTableEdit{change.inserted, change.removed});
}

// The kept data schedules as a load of every record: the same dates, and
// with `blocksAndTwins` the same link blocks and twins.
void ExpectScheduledAsALoadOfAll(ScheduleTestPlan& plan, LoadedSchedule& kept, bool blocksAndTwins = true) {
  const ScheduleSettings& settings = plan.analysis.Settings();
  LoadedSchedule fresh;
  fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
  if (blocksAndTwins) {
    EXPECT_EQ(KeptLinkBlocks(kept.data), KeptLinkBlocks(fresh.data));
    EXPECT_EQ(KeptTwins(kept.data), KeptTwins(fresh.data));
  }
  EXPECT_EQ(FirstValueDifference(ScheduleValuesAfterRun(fresh, settings), ScheduleValuesAfterRun(kept, settings)), "");
}

class LinkTableEditLoadTest : public ::testing::TestWithParam<std::tuple<unsigned, bool>> {};

// Two edits loaded one after the other before any calculation: the second
// load moves the steps and pairs of the first one's tasks, whose order is
// still to be mended.
TEST_P(LinkTableEditLoadTest, TwoEditsLoadedBeforeTheOrderIsBuiltScheduleAsALoadOfAll) {
  const auto [seed, flat] = GetParam();
  for (const LinkTableEditCase& edit : LinkTableEditCases()) {
    if (!edit.loadsChangesOnly) continue;
    SCOPED_TRACE(edit.name);
    ScheduleTestPlan plan;
    GenerateChangePlan(seed, plan, flat);
    LoadedSchedule kept;
    LoadAllAndRun(plan, kept);
    LinkTableChange first;
    edit.apply(plan.records, first);
    EXPECT_TRUE(LoadLinkTableChange(plan, kept, first));
    LinkTableChange second;
    InsertTableLink(plan.records, 6, 52, kLinkStartToStart, second);
    EXPECT_TRUE(LoadLinkTableChange(plan, kept, second));
    ExpectScheduledAsALoadOfAll(plan, kept);
  }
}

TEST_P(LinkTableEditLoadTest, InsertedAndRemovedHalvesScheduleAsALoadOfAll) {
  const auto [seed, flat] = GetParam();
  for (const LinkTableEditCase& edit : LinkTableEditCases()) {
    SCOPED_TRACE(edit.name);
    ScheduleTestPlan plan;
    GenerateChangePlan(seed, plan, flat);
    LoadedSchedule kept;
    LoadAllAndRun(plan, kept);
    LinkTableChange change;
    edit.apply(plan.records, change);
    const int repairs = kept.data.order.repairs;
    EXPECT_EQ(LoadLinkTableChange(plan, kept, change), edit.loadsChangesOnly);
    ExpectScheduledAsALoadOfAll(plan, kept);
    if (flat) {
      EXPECT_EQ(kept.data.order.repairs - repairs, edit.mendedWithoutSummaries ? 1 : 0);
    }
    // The next change of the same records loads as the first did.
    LinkTableChange again;
    RemoveTableLink(plan.records, 55, again);
    EXPECT_TRUE(LoadLinkTableChange(plan, kept, again));
    ExpectScheduledAsALoadOfAll(plan, kept, false);
  }
}

// Of two links of one kind between the same tasks, the first one's
// predecessor half and the second one's successor half taken out: the
// halves left pair with each other, and a half whose twin went out but that
// stays where it was has none until then.
TEST_P(LinkTableEditLoadTest, HalvesOfTwoLinksBetweenTheSameTasksTakenOutCrosswiseScheduleAsALoadOfAll) {
  const auto [seed, flat] = GetParam();
  ScheduleTestPlan plan;
  GenerateChangePlan(seed, plan, flat);
  LoadedSchedule kept;
  LoadAllAndRun(plan, kept);
  const int successor = 45;
  const CLink existing = *plan.records.GetLink(FirstLogicPredecessorHalf(plan.records, successor));
  const int predecessor = existing.Task;
  ASSERT_LT(predecessor, successor);
  LinkTableChange second;
  InsertTableLink(plan.records, predecessor, successor, existing.Kind, second);
  ASSERT_TRUE(LoadLinkTableChange(plan, kept, second));
  // The new link's halves came first among their kind: its predecessor
  // half goes, and the old link's successor half.
  const CTask& from = *plan.records.GetTask(predecessor);
  std::vector<int> successorHalves;
  for (int i = from.FirstLink + from.PredecessorCount; i < from.FirstLink + from.PredecessorCount + from.SuccessorCount;
       ++i)
    if (plan.records.GetLink(i)->Task == successor && plan.records.GetLink(i)->Kind == existing.Kind)
      successorHalves.push_back(i);
  ASSERT_GE(successorHalves.size(), 2u);
  const int oldSuccessorHalf = successorHalves[1];
  const int newPredecessorHalf = plan.records.GetTask(successor)->FirstLink;
  ASSERT_EQ(plan.records.GetLink(newPredecessorHalf)->Task, predecessor);
  ASSERT_TRUE(plan.records.RemoveLinkRecord(successor, newPredecessorHalf));
  ASSERT_TRUE(plan.records.RemoveLinkRecord(predecessor, oldSuccessorHalf));
  --plan.records.GetTask(successor)->PredecessorCount;
  --plan.records.GetTask(predecessor)->SuccessorCount;
  LinkTableChange crosswise;
  crosswise.tasks = {predecessor, successor};
  crosswise.removed = {oldSuccessorHalf, newPredecessorHalf};
  EXPECT_TRUE(LoadLinkTableChange(plan, kept, crosswise));
  ExpectScheduledAsALoadOfAll(plan, kept);
}

// What the roll-ups write into the summaries' records between analyses,
// unnamed to the next load (which is told the tasks the user changed).
struct RolledUpWrite {
  const char* name;
  std::function<void(PlanRecords&, ScheduleDataLoader&, std::vector<int>& named)> write;
};

std::vector<RolledUpWrite> RolledUpWrites() {
  return {
      {"the summaries' actual dates rolled up from their children",
       [](PlanRecords& records, ScheduleDataLoader& loader, std::vector<int>& named) {
         // A child of the first summary started.
         records.GetTask(1)->ActualStart = records.GetTask(1)->EarlyStart;
         named.push_back(1);
         RollUpSummaryDates(records, loader.SummariesToRollUp(), false);
       }},
      {"a finished summary",
       [](PlanRecords& records, ScheduleDataLoader&, std::vector<int>&) {
         CTask& summary = *records.GetTask(12);
         summary.ActualStart = summary.EarlyStart;
         summary.ActualFinish = summary.EarlyStart + 1;
         summary.RemainingDuration = 0;
       }},
      {"the summaries' floats rolled up from their children",
       [](PlanRecords& records, ScheduleDataLoader&, std::vector<int>&) {
         for (const int t : {0, 24, 48}) {
           CTask& summary = *records.GetTask(t);
           summary.TotalFloat += 3;
           summary.TotalStartFloat += 2;
           summary.FreeStartFloat += 1;
           summary.LateFinish += 3;
           summary.FreeFloat = 0;
         }
       }},
  };
}

// The first task whose record's results differ from the working data's.
std::string FirstUnstoredResult(const PlanRecords& records, const ScheduleData& data) {
  for (int t = 0; t < data.TaskCount(); ++t) {
    const CTask& record = *records.GetTask(t);
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(t)];
    if (record.EarlyStart != task.EarlyStart || record.LateFinish != task.LateFinish ||
        record.TotalFloat != task.TotalFloat || record.TotalStartFloat != task.TotalStartFloat ||
        record.FreeFloat != data.DeferredAt(static_cast<std::size_t>(t)).FreeFloat ||
        record.FreeStartFloat != data.DeferredAt(static_cast<std::size_t>(t)).FreeStartFloat ||
        record.Start != task.ScheduledStart || record.Finish != task.ScheduledFinish)
      return "task " + std::to_string(t);
  }
  return "";
}

// After a calculation and its store the roll-ups write the summaries'
// records; a link edit loaded next reads what they wrote (schedules as a
// load of every record, and the store that follows writes every result
// that differs from the records').
class RolledUpSummariesLoadTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RolledUpSummariesLoadTest, RolledUpSummariesReadAgainScheduleAsALoadOfAll) {
  const unsigned seed = GetParam();
  for (const RolledUpWrite& rollUp : RolledUpWrites()) {
    SCOPED_TRACE(rollUp.name);
    ScheduleTestPlan plan;
    GenerateChangePlan(seed, plan);
    LoadedSchedule kept;
    LoadAllAndRun(plan, kept);
    StoreTaskResults(kept.data, plan.records);
    LinkTableChange change;
    rollUp.write(plan.records, kept.loader, change.tasks);
    InsertTableLink(plan.records, 14, 40, kLinkFinishToStart, change);
    EXPECT_TRUE(LoadLinkTableChange(plan, kept, change));
    ExpectScheduledAsALoadOfAll(plan, kept, false);
    StoreTaskResults(kept.data, plan.records);
    EXPECT_EQ(FirstUnstoredResult(plan.records, kept.data), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RolledUpSummariesLoadTest, ::testing::Values(1u, 2u, 3u, 4u));

INSTANTIATE_TEST_SUITE_P(Seeds, LinkTableEditLoadTest,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u), ::testing::Bool()));

}  // namespace

}  // namespace quel
