// Removing marked tasks in one sweep: links, assignments, splits and risks
// go with them, summaries left without children become normal tasks, the
// index map, the refusal during a risk run, and damaged link halves.
#include "scheduling/task_purge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "model/links/link_ends.h"
#include "scheduling/task_split_table.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

// The plan's side of a purge, with a risk list of `riskCount` risks.
class RecordingServices final : public ITaskPurgeServices {
 public:
  bool IsRiskRunning(bool showMessage) override {
    askedWithMessage = showMessage;
    return riskRunning;
  }
  void UpdateRiskCache() override { log.push_back("cache"); }
  void DropDeletedLinks(const PlanRecords& records) override {
    log.push_back("drop links");
    records.Links().ForEach([this](const CLink& link) {
      if (link.Task == -1) ++markedHalves;
    });
  }
  std::vector<int> RemoveRisks(std::span<const int> risks) override {
    log.push_back("remove risks");
    removedRisks.assign(risks.begin(), risks.end());
    std::vector<int> map;
    int next = 0;
    for (int r = 0; r < riskCount; ++r)
      map.push_back(std::find(risks.begin(), risks.end(), r) != risks.end() ? -1 : next++);
    return map;
  }
  void RenumberTasks(std::span<const int> map) override {
    log.push_back("renumber tasks");
    taskMap.assign(map.begin(), map.end());
  }
  int NormalPercentCompleteMethod() const override { return 3; }
  void SetTimeAnalysisPending() override { log.push_back("pending"); }
  void UpdateViewTaskLists(int code) override { log.push_back("task lists " + std::to_string(code)); }
  void RunTimeAnalysis(int showWarnings, int notifyViews) override {
    log.push_back("analysis " + std::to_string(showWarnings) + " " + std::to_string(notifyViews));
  }

  bool riskRunning = false;
  bool askedWithMessage = false;
  int riskCount = 10;
  int markedHalves = 0;
  std::vector<int> removedRisks;
  std::vector<int> taskMap;
  std::vector<std::string> log;
};

class TaskPurgeTest : public ::testing::Test {
 protected:
  void SetUp() override { purge.SetServices(&services); }

  void Mark(const std::string& id) { plan.Task(id).Bookmark = true; }
  CAssignment Assignment(int resource, int risk) {
    CAssignment assignment;
    assignment.Resource = resource;
    assignment.Risk = risk;
    return assignment;
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    plan.store.Tasks().ForEach([&ids](const CTask& task) { ids.push_back(task.ID); });
    return ids;
  }

  NetworkTestPlan plan;
  TaskSplitTable splits;
  TaskPurge purge{plan.store, splits};
  RecordingServices services;
};

// Removing the only child of a summary makes it a normal task: the plan's
// percent-complete method, no summary-resource assignments. The risks of
// the removed task, of its assignments and of the dropped summary-resource
// assignment go; every risk index left is renumbered.
TEST_F(TaskPurgeTest, RemovingTheOnlyChildMakesTheSummaryNormal) {
  plan.AddTask("S");
  plan.AddTask("C");
  plan.AddTask("D");
  plan.Child("S", "C");
  plan.Link("C", "D");
  ASSERT_TRUE(plan.resources.AddResource("R", "", 100, 1.0, -1, false, true, false));
  ASSERT_TRUE(plan.resources.AddResource("T", "", 100, 1.0, -1, false, true, false));
  const int s = plan.Index("S");
  const int c = plan.Index("C");
  ASSERT_TRUE(plan.resources.InsertAssignment(s, Assignment(0, 5), kAssignmentGroupResources));
  ASSERT_TRUE(plan.resources.InsertAssignment(s, Assignment(1, 4), kAssignmentGroupSummary));
  ASSERT_TRUE(plan.resources.InsertAssignment(c, Assignment(0, 6), kAssignmentGroupResources));
  plan.Task("C").DurationRisk = 2;
  plan.Task("D").ExistenceRisk = 7;
  plan.store.GetResource(1)->SubResources.push_back(CSubResourceEntry{0, 0, 2.0, 8, 0});
  plan.store.GetResource(1)->SubResources.push_back(CSubResourceEntry{0, 0, 1.0, 6, 0});
  plan.Task("S").PercentCompleteDefinition = 5;
  Mark("C");

  std::vector<int> map;
  EXPECT_EQ(purge.PurgeDeletedTasks(0, &map), 1);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"S", "D"}));
  const CTask& summary = plan.Task("S");
  EXPECT_EQ(summary.TaskType, kTaskNormal);
  EXPECT_EQ(summary.PercentCompleteDefinition, 3);
  EXPECT_EQ(summary.AssignmentCount, 1);
  EXPECT_EQ(summary.SummaryAssignmentCount, 0);
  EXPECT_EQ(plan.store.GetAssignmentCount(), 1);
  EXPECT_EQ(services.removedRisks, (std::vector<int>{2, 4, 6}));
  // 5 -> 3, 7 -> 4, 8 -> 5; a sub-resource amount on a removed risk becomes
  // a constant amount.
  EXPECT_EQ(plan.store.GetAssignment(summary.FirstAssignment)->Risk, 3);
  EXPECT_EQ(plan.store.GetAssignment(summary.FirstAssignment)->Resource, 0);
  EXPECT_EQ(plan.Task("D").ExistenceRisk, 4);
  EXPECT_EQ(plan.store.GetResource(1)->SubResources[0].Code, 5);
  EXPECT_EQ(plan.store.GetResource(1)->SubResources[1].Code, kSubResourceConstant);
  EXPECT_EQ(plan.store.GetLinkCount(), 0);
  EXPECT_TRUE(plan.NetworkIsSound());
  EXPECT_EQ(map, (std::vector<int>{0, -1, 1}));
  EXPECT_EQ(services.taskMap, map);
  // The removed task's four halves were marked before the risks were told.
  EXPECT_EQ(services.markedHalves, 6);
  EXPECT_EQ(services.log, (std::vector<std::string>{"cache", "drop links", "remove risks", "renumber tasks",
                                                    "pending", "analysis 0 0"}));
}

// A link between survivors keeps every value; links to a removed task go
// from both ends, hierarchy entries included; the link-end flags follow.
TEST_F(TaskPurgeTest, LinksToRemovedTasksGoAndOthersKeepTheirValues) {
  for (const char* id : {"A", "B", "C", "D", "S"}) plan.AddTask(id);
  plan.Child("S", "C");
  plan.Child("S", "D");
  LinkValues values = NetworkTestPlan::Values(kLinkFinishToStart, 2);
  values.lagCalendar = 3;
  values.category = 7;
  values.ignore = 1;
  values.lagType = kLagAsValue;
  ASSERT_TRUE(plan.network.AddLink(plan.Index("A"), plan.Index("B"), values, false));
  ASSERT_TRUE(plan.Link("B", "C", kLinkStartToStart));
  ASSERT_TRUE(plan.Link("C", "D"));
  ASSERT_TRUE(plan.Link("A", "D", kLinkFinishToFinish, -1));
  CLink before;
  ASSERT_TRUE(plan.store.GetLinkCopy(plan.Task("B").FirstLink, before));
  Mark("C");

  EXPECT_EQ(purge.PurgeDeletedTasks(1, nullptr), 1);
  EXPECT_TRUE(plan.NetworkIsSound());
  EXPECT_EQ(plan.Predecessors("B"), (std::vector<std::string>{"A:2+2"}));
  EXPECT_EQ(plan.Successors("B"), std::vector<std::string>{});
  EXPECT_EQ(plan.Predecessors("D"), (std::vector<std::string>{"A:3+-1", "S:4"}));
  EXPECT_EQ(plan.Successors("S"), (std::vector<std::string>{"D:4"}));
  EXPECT_EQ(plan.Task("S").TaskType, kTaskSummary);
  CLink after;
  ASSERT_TRUE(plan.store.GetLinkCopy(plan.Task("B").FirstLink, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(plan.Task("B").LinkEnds & kLinkEndFinishFree, kLinkEndFinishFree);
  EXPECT_EQ(services.log.back(), "analysis 0 0");
  EXPECT_NE(std::find(services.log.begin(), services.log.end(), "task lists 10"), services.log.end());
}

// The map: one entry per task before the call, -1 for each removed task;
// with the views told, none is handed out.
TEST_F(TaskPurgeTest, IndexMapForEveryMarking) {
  struct Case {
    std::string marked;  // one character per task: 'x' removed
    std::vector<int> map;
  };
  const Case cases[] = {
      {"....", {0, 1, 2, 3}},
      {"xxxx", {-1, -1, -1, -1}},
      {"x...", {-1, 0, 1, 2}},
      {"...x", {0, 1, 2, -1}},
      {".x.x", {0, -1, 1, -1}},
  };
  for (const Case& c : cases) {
    NetworkTestPlan p;
    TaskSplitTable s;
    TaskPurge local(p.store, s);
    for (std::size_t i = 0; i < c.marked.size(); ++i) p.AddTask(std::string(1, static_cast<char>('A' + i)));
    p.Link("A", "B");
    p.Link("B", "C", kLinkStartToStart);
    p.Link("A", "D", kLinkFinishToFinish);
    p.Link("C", "D");
    for (std::size_t i = 0; i < c.marked.size(); ++i)
      p.store.GetTask(static_cast<int>(i))->Bookmark = c.marked[i] == 'x';
    std::vector<int> map{99};
    EXPECT_EQ(local.PurgeDeletedTasks(0, &map), 1) << c.marked;
    EXPECT_EQ(map, c.map) << c.marked;
    EXPECT_TRUE(p.NetworkIsSound()) << c.marked;
    const int survivors = static_cast<int>(std::count(c.marked.begin(), c.marked.end(), '.'));
    EXPECT_EQ(p.store.GetTaskCount(), survivors);
    // The ID index follows the new positions.
    for (int t = 0; t < survivors; ++t) {
      int index = -1;
      EXPECT_TRUE(p.store.LookupTaskIndex(p.store.GetTask(t)->ID, index));
      EXPECT_EQ(index, t);
    }
  }
  plan.AddTask("A");
  Mark("A");
  std::vector<int> map{1, 2};
  EXPECT_EQ(purge.PurgeDeletedTasks(1, &map), 1);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(plan.store.GetTaskCount(), 0);
}

// During a risk analysis the purge is refused after the user was told, and
// nothing changes.
TEST_F(TaskPurgeTest, RefusedDuringARiskRun) {
  plan.AddTask("A");
  plan.AddTask("B");
  plan.Link("A", "B");
  Mark("A");
  services.riskRunning = true;
  const NetworkTestPlan::Snapshot before = plan.Take();
  std::vector<int> map{7};
  EXPECT_EQ(purge.PurgeDeletedTasks(0, &map), 0);
  EXPECT_TRUE(services.askedWithMessage);
  EXPECT_TRUE(services.log.empty());
  EXPECT_EQ(plan.Take(), before);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(map, std::vector<int>{7});
}

// A removed task's splits leave the shared table; the runs of the others
// move down and keep their pairs.
TEST_F(TaskPurgeTest, SplitsGoWithTheirTask) {
  for (const char* id : {"A", "B", "C"}) plan.AddTask(id);
  // Table: B's pair, A's two pairs, C's pair.
  splits.AppendSplit(10, 14);
  splits.AppendSplit(20, 24);
  splits.AppendSplit(30, 34);
  splits.AppendSplit(40, 44);
  plan.Task("B").FirstSplit = 0;
  plan.Task("B").SplitCount = 1;
  plan.Task("A").FirstSplit = 1;
  plan.Task("A").SplitCount = 2;
  plan.Task("C").FirstSplit = 3;
  plan.Task("C").SplitCount = 1;
  Mark("A");
  EXPECT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_EQ(splits.Pairs(), (std::vector<SplitPair>{{10, 14}, {40, 44}}));
  EXPECT_EQ(plan.Task("B").FirstSplit, 0);
  EXPECT_EQ(plan.Task("B").SplitCount, 1);
  EXPECT_EQ(plan.Task("C").FirstSplit, 1);
  EXPECT_EQ(plan.Task("C").SplitCount, 1);
}

// Removing a summary lifts its children to the top of the outline; a
// summary that kept children rolls their actual dates up again.
TEST_F(TaskPurgeTest, OutlineLevelsAndSummaryDatesFollow) {
  for (const char* id : {"TOP", "MID", "C", "KEEP", "DONE", "OPEN"}) plan.AddTask(id);
  plan.Child("TOP", "MID");
  plan.Child("MID", "C");
  plan.Child("KEEP", "DONE");
  plan.Child("KEEP", "OPEN");
  plan.Task("MID").SummaryLevel = 1;
  plan.Task("C").SummaryLevel = 2;
  plan.Task("DONE").SummaryLevel = 1;
  plan.Task("OPEN").SummaryLevel = 1;
  plan.Task("DONE").ActualStart = 100;
  plan.Task("DONE").ActualFinish = 110;
  Mark("MID");
  Mark("OPEN");
  EXPECT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_TRUE(plan.NetworkIsSound());
  EXPECT_EQ(plan.Task("TOP").TaskType, kTaskNormal);
  EXPECT_EQ(plan.Task("C").SummaryLevel, 0);
  EXPECT_EQ(plan.Predecessors("C"), std::vector<std::string>{});
  EXPECT_EQ(plan.Task("DONE").SummaryLevel, 1);
  EXPECT_EQ(plan.Task("KEEP").TaskType, kTaskSummary);
  EXPECT_EQ(plan.Task("KEEP").ActualStart, 100);
  EXPECT_EQ(plan.Task("KEEP").ActualFinish, 110);
}

// A link stored on one task only (a damaged plan): the purge drops the
// half that names a removed task and counts nothing off for the half that
// is missing, so the other links of the survivor stay.
TEST_F(TaskPurgeTest, OneSidedHalvesAreDroppedAndNothingElse) {
  for (const char* id : {"A", "B", "C"}) plan.AddTask(id);
  ASSERT_TRUE(plan.network.AddLinkHalf(plan.Index("A"), plan.Index("B"), NetworkTestPlan::Values(), true));
  ASSERT_TRUE(plan.network.AddLinkHalf(plan.Index("C"), plan.Index("A"), NetworkTestPlan::Values(), false));
  ASSERT_TRUE(plan.Link("B", "C", kLinkStartToStart));
  ASSERT_TRUE(plan.Link("B", "C", kLinkFinishToFinish));
  Mark("A");
  EXPECT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_TRUE(plan.NetworkIsSound());
  EXPECT_EQ(plan.Predecessors("B"), std::vector<std::string>{});
  EXPECT_EQ(plan.Successors("B"), (std::vector<std::string>{"C:3", "C:0"}));
  EXPECT_EQ(plan.Predecessors("C"), (std::vector<std::string>{"B:3", "B:0"}));
  EXPECT_EQ(plan.Successors("C"), std::vector<std::string>{});
}

// The marking helpers: only a matching entry is marked, and an index of -1
// or outside the table does nothing.
TEST_F(TaskPurgeTest, RemoveLinkEndMarksOnlyAMatch) {
  plan.AddTask("A");
  plan.AddTask("B");
  plan.Link("A", "B", kLinkFinishToStart, 2);
  const int a = plan.Index("A");
  const int b = plan.Index("B");
  const NetworkTestPlan::Snapshot before = plan.Take();
  EXPECT_FALSE(purge.RemoveLinkEnd(a, b, 1, kLinkFinishToStart, true));       // other lag
  EXPECT_FALSE(purge.RemoveLinkEnd(a, b, 2, kLinkStartToStart, true));        // other kind
  EXPECT_FALSE(purge.RemoveLinkEnd(a, b, 2, kLinkFinishToStart, false));      // other side
  EXPECT_FALSE(purge.RemoveLinkEnd(-1, b, 2, kLinkFinishToStart, true));
  EXPECT_FALSE(purge.RemoveLinkEnd(a, -1, 2, kLinkFinishToStart, true));
  EXPECT_FALSE(purge.RemoveLinkEnd(a, 9, 2, kLinkFinishToStart, true));
  EXPECT_EQ(plan.Take(), before);
  EXPECT_TRUE(purge.RemoveLinkBothEnds(a, b, 2, kLinkFinishToStart));
  int marked = 0;
  plan.store.Links().ForEach([&marked](const CLink& link) { marked += link.Task == -1 ? 1 : 0; });
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(plan.Task("A").SuccessorCount, 1);  // the purge rebuilds the counts
}

}  // namespace

}  // namespace quel
