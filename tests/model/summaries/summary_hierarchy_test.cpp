// The summary tree: attaching, re-parenting by ID text with its checks and
// the steps after it, indenting, outline levels, the link check between a
// task and a subtree, and the importers' fix-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "model/summaries/outline_levels.h"
#include "model/summaries/summary_rollup.h"
#include "tests/model/summaries/summary_test_plan.h"

namespace quel {

namespace {

using Strings = std::vector<std::string>;

// A: summary with B and C; B: summary with D; E, F top-level.
class SummaryHierarchyTest : public ::testing::Test, public SummaryTestPlan {
 protected:
  // The order of the IDs fixes the table indexes, A = 0 to F = 5. The expected level and mark
  // vectors below are written in that order.
  void SetUp() override {
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) AddTask(id);
    Child("A", "B");
    Child("A", "C");
    Child("B", "D");
    RecalcOutlineLevels(store);
  }
  // Clears the text and code first, so that the checks after a call see only what that call set.
  // The flags default to a plain move: not forced, no prompts, and none of the steps that follow a
  // move.
  bool SetParent(const std::string& task, const std::string& parent, bool force = false, bool interactive = false,
                 bool update = false) {
    errorText.clear();
    errorCode = 0;
    return hierarchy.SetTaskParentFromText(Index(task), parent, force, interactive, errorText, errorCode, update);
  }
  // Collects the levels in table order, not tree order; the fixture's own tree reads 0, 1, 1, 2,
  // 0, 0.
  std::vector<int> Levels() const {
    std::vector<int> levels;
    store.Tasks().ForEach([&](const CTask& task) { levels.push_back(task.SummaryLevel); });
    return levels;
  }
  std::string errorText;
  int errorCode = 0;
};

// Both a missing parent and an index outside the table give -1, so callers need no range check of
// their own.
TEST_F(SummaryHierarchyTest, ReadsParentsAndRecordIndexes) {
  EXPECT_EQ(hierarchy.GetParentTaskIndex(Index("D")), Index("B"));
  EXPECT_EQ(hierarchy.GetParentTaskIndex(Index("A")), -1);
  EXPECT_EQ(hierarchy.GetParentTaskIndex(-1), -1);
  EXPECT_EQ(hierarchy.GetParentTaskIndex(99), -1);
  EXPECT_EQ(hierarchy.GetParentTask(Task("C")), &Task("A"));
  EXPECT_EQ(hierarchy.GetParentTask(Task("E")), nullptr);
  EXPECT_EQ(hierarchy.GetTaskIndex(&Task("E")), Index("E"));
  // A task that is not in the table has no index, and neither has a null pointer.
  const CTask outside;
  EXPECT_EQ(hierarchy.GetTaskIndex(&outside), -1);
  EXPECT_EQ(hierarchy.GetTaskIndex(nullptr), -1);
}

// The parent is the first argument and the child the second. A refusal must leave the whole plan
// as it was, which the snapshots compare.
TEST_F(SummaryHierarchyTest, AttachRefusesAncestorsAttachedTasksAndItself) {
  const Snapshot before = Take();
  EXPECT_FALSE(hierarchy.AttachChildTask(Index("D"), Index("A")));  // A under its grandchild
  EXPECT_FALSE(hierarchy.AttachChildTask(Index("B"), Index("A")));  // A under its child
  EXPECT_FALSE(hierarchy.AttachChildTask(Index("E"), Index("D")));  // D has a parent
  EXPECT_FALSE(hierarchy.AttachChildTask(Index("E"), Index("E")));
  EXPECT_FALSE(hierarchy.AttachChildTask(Index("E"), 99));
  EXPECT_EQ(Take(), before);

  // E gets a duration so that its reset to 0 on becoming a summary can be seen.
  Task("E").RemainingDuration = 5;
  EXPECT_TRUE(hierarchy.AttachChildTask(Index("E"), Index("F")));
  EXPECT_EQ(Task("E").TaskType, kTaskSummary);
  EXPECT_EQ(Task("E").RemainingDuration, 0);
  EXPECT_EQ(ParentId("F"), "E");
  EXPECT_TRUE(TreeIsSound());
}

// Naming the current parent changes nothing either way. Only the result differs: interactively it
// is a success with code 0, otherwise a refusal with code and text.
TEST_F(SummaryHierarchyTest, SettingTheCurrentParentIsTrueOnlyInteractively) {
  const Snapshot before = Take();
  EXPECT_TRUE(SetParent("D", "B", false, true));
  EXPECT_EQ(errorCode, 0);
  EXPECT_FALSE(SetParent("D", "B"));
  EXPECT_EQ(errorCode, kSetParentErrorCode);
  EXPECT_EQ(errorText, "Task is already attached.");
  // No parent for a top-level task is its current parent too.
  EXPECT_FALSE(SetParent("E", ""));
  EXPECT_EQ(errorText, "Task is already attached.");
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(prompt->Shown().empty());
}

// Every call here is forced and asks for the following steps, so these refusals hold even with
// force and must come before any step runs.
TEST_F(SummaryHierarchyTest, RefusalsSetCodeAndTextAndShowOnlyTheStatedOnes) {
  // Set before the snapshot is taken, so the comparison at the end covers only what the refused
  // calls did.
  Task("F").TaskType = kTaskMonitor;
  struct Case {
    const char* task;
    const char* parent;
    bool riskRunning;
    const char* text;
    bool shownInteractively;
  };
  // The last field tells whether the interactive call also shows the text; the risk and monitor
  // refusals only return it.
  const Case cases[] = {
      {"E", "A", true, "Can't do while risk running.", false},
      {"E", "NOPE", false, "Task not found", true},
      {"E", "E", false, "Task cannot be a parent of itself.", true},
      {"F", "A", false, "Task cannot be Monitor task.", false},
      {"E", "F", false, "Parent task cannot be Monitor task.", false},
  };
  const Snapshot before = Take();
  for (const Case& c : cases) {
    for (const bool interactive : {false, true}) {
      SCOPED_TRACE(std::string(c.text) + (interactive ? " interactive" : ""));
      services.riskRunning = c.riskRunning;
      // The prompts add up over all the cases, so each pass compares with the count just before
      // its own call.
      const std::size_t shown = prompt->Shown().size();
      EXPECT_FALSE(SetParent(c.task, c.parent, true, interactive, true));
      EXPECT_EQ(errorCode, kSetParentErrorCode);
      EXPECT_EQ(errorText, c.text);
      const bool expectShown = interactive && c.shownInteractively;
      // An assertion, because the next check reads the last prompt, which must exist.
      ASSERT_EQ(prompt->Shown().size(), shown + (expectShown ? 1 : 0));
      if (expectShown) {
        EXPECT_EQ(prompt->Shown().back().text, c.text);
      }
    }
  }
  services.riskRunning = false;
  EXPECT_EQ(Take(), before);
  // No service was called, although every call had asked for the update.
  EXPECT_TRUE(services.calls.empty());
}

// The check covers the new parent and its ancestors. A is above B, so C's own link to its present
// parent counts as a link that has to go.
TEST_F(SummaryHierarchyTest, MovingUnderASummaryBelowTheOldParentMeetsTheLinkCheck) {
  // C from A to B, where B is a child of A: C's own entries name A.
  const Snapshot before = Take();
  EXPECT_FALSE(SetParent("C", "B"));
  EXPECT_EQ(errorText, "Links need to be deleted so that this task can be added to a summary.");
  EXPECT_EQ(Take(), before);

  // Interactively the user is asked; No refuses with nothing changed.
  prompt->Script(PromptResult::No);
  EXPECT_FALSE(SetParent("C", "B", false, true));
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text,
            "Links need to be deleted so that this task can be added to a summary.\n\nContinue?");
  EXPECT_EQ(prompt->Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(Take(), before);

  // Forced, the links are cut without a question. A keeps its type because B is still its child,
  // and C moves from level 1 to level 2.
  EXPECT_TRUE(SetParent("C", "B", true, false, true));
  EXPECT_EQ(ParentId("C"), "B");
  EXPECT_EQ(ParentId("B"), "A");
  EXPECT_EQ(Task("A").TaskType, kTaskSummary);
  EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 2, 2, 0, 0}));
  EXPECT_TRUE(TreeIsSound());
}

// Agreeing removes only links to B or the tasks above it. E's link to A goes, its link to F stays,
// and the entry naming B comes from the new parent.
TEST_F(SummaryHierarchyTest, LogicLinksToTheNewParentOrItsAncestorsGoWhenAgreed) {
  ASSERT_TRUE(Link("E", "A"));  // to the new parent's parent
  ASSERT_TRUE(Link("E", "F"));  // unrelated: stays
  prompt->Script(PromptResult::Yes);
  EXPECT_TRUE(SetParent("E", "B", false, true));
  EXPECT_EQ(ParentId("E"), "B");
  EXPECT_EQ(Successors("E"), (Strings{"B:7", "F:2"}));
  EXPECT_TRUE(TreeIsSound());
}

// A summary exists only through its children: when D leaves, B turns back into a normal task and E
// becomes a summary.
TEST_F(SummaryHierarchyTest, MovingTheLastChildAwayLeavesANormalTaskWithoutDuration) {
  Task("B").RemainingDuration = 0;
  EXPECT_TRUE(SetParent("D", "E"));
  EXPECT_EQ(Task("B").TaskType, kTaskNormal);
  EXPECT_EQ(Task("B").RemainingDuration, 0);
  // The methods as this path leaves them: B holds the summary default and E the normal one.
  // DemoteTaskUnder, tested below, gives the new summary the summary default instead.
  EXPECT_EQ(Task("B").PercentCompleteDefinition, plan.summaryMethod);
  EXPECT_EQ(Task("E").TaskType, kTaskSummary);
  EXPECT_EQ(Task("E").PercentCompleteDefinition, plan.normalMethod);
  EXPECT_TRUE(TreeIsSound());

  // And detaching to the top level.
  EXPECT_TRUE(SetParent("D", ""));
  EXPECT_EQ(Parent("D"), -1);
  EXPECT_EQ(Task("E").TaskType, kTaskNormal);
  EXPECT_TRUE(TreeIsSound());
}

// Only a call with the update flag runs these steps. D has actual dates so that the carrying of
// progress to the new parent can be seen.
TEST_F(SummaryHierarchyTest, UpdateRunsTheFollowingStepsInOrder) {
  Task("D").ActualStart = 40;
  Task("D").ActualFinish = 50;
  EXPECT_TRUE(SetParent("D", "E", false, false, true));
  // D was at level 2 under B and is now at level 1 under E.
  EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 1, 1, 0, 0}));
  ASSERT_EQ(plan.percentLags.size(), 1u);
  EXPECT_EQ(plan.percentLags[0].first, Index("E"));
  // The new parent has all its children finished.
  EXPECT_EQ(Task("E").ActualFinish, 50);
  // The order is part of the check: the move is reported first, and the change notice comes last.
  EXPECT_EQ(services.calls,
            (Strings{"reparented " + std::to_string(Index("D")), "loops", "needs analysis", "link ends", "changed"}));
}

TEST_F(SummaryHierarchyTest, ABulkChangeRunsTheWholePlanStepsOnceAtItsEndWithTheSameTree) {
  // The same moves one by one, on a copy of the plan.
  SummaryTestPlan single;
  for (const char* id : {"A", "B", "C", "D", "E", "F"}) single.AddTask(id);
  single.Child("A", "B");
  single.Child("A", "C");
  single.Child("B", "D");
  RecalcOutlineLevels(single.store);
  // Each move builds on the ones before: F goes under D when D is already under E, and C goes
  // under F. The end is A with B and E, and D with F, which holds C, so C is at level 2.
  const struct {
    const char* task;
    const char* parent;
  } moves[] = {{"D", "E"}, {"F", "D"}, {"C", "F"}, {"D", ""}, {"E", "A"}};
  std::string text;
  int code = 0;
  // Both plans get the same finished task, so that progress carried upwards can be compared as
  // well. The cast is needed because the two pointers in the list must have one type.
  for (SummaryTestPlan* both : {static_cast<SummaryTestPlan*>(this), &single}) {
    both->Task("F").ActualStart = 40;
    both->Task("F").ActualFinish = 50;
  }
  // Opened twice to show that bulk changes nest; only the outermost end does the work.
  hierarchy.BeginBulkChange();
  hierarchy.BeginBulkChange();
  for (const auto& move : moves) {
    EXPECT_TRUE(SetParent(move.task, move.parent, false, false, true)) << move.task;
    EXPECT_TRUE(single.hierarchy.SetTaskParentFromText(single.Index(move.task), move.parent, false, false, text,
                                                       code, true))
        << move.task;
  }
  EXPECT_TRUE(services.calls.empty()) << "left to the end";
  EXPECT_FALSE(hierarchy.EndBulkChange()) << "the inner end runs nothing";
  EXPECT_TRUE(services.calls.empty());
  // True tells the caller that this end ran the steps left over.
  EXPECT_TRUE(hierarchy.EndBulkChange());
  EXPECT_FALSE(hierarchy.IsInBulkChange());
  // The five moves are reported one by one in their order, but the steps for the whole plan run
  // once after them, not five times.
  Strings expected;
  for (const auto& move : moves) expected.push_back("reparented " + std::to_string(Index(move.task)));
  for (const char* step : {"loops", "needs analysis", "link ends", "changed"}) expected.emplace_back(step);
  EXPECT_EQ(services.calls, expected);
  EXPECT_EQ(plan.percentLags, single.plan.percentLags) << "local steps run at each move";
  EXPECT_TRUE(TreeIsSound());
  // Moved in bulk or singly, every task must end with the same parent, level, type, progress dates
  // and duration.
  for (int t = 0; t < store.GetTaskCount(); ++t) {
    const CTask& bulk = *store.GetTask(t);
    const CTask& one = *single.store.GetTask(t);
    EXPECT_EQ(ParentId(bulk.ID), single.ParentId(one.ID)) << bulk.ID;
    EXPECT_EQ(bulk.SummaryLevel, one.SummaryLevel) << bulk.ID;
    EXPECT_EQ(bulk.TaskType, one.TaskType) << bulk.ID;
    EXPECT_EQ(bulk.ActualStart, one.ActualStart) << bulk.ID;
    EXPECT_EQ(bulk.ActualFinish, one.ActualFinish) << bulk.ID;
    EXPECT_EQ(bulk.RemainingDuration, one.RemainingDuration) << bulk.ID;
  }
  // An end without a beginning is harmless: it returns false.
  EXPECT_FALSE(hierarchy.EndBulkChange()) << "no bulk change open";
}

TEST_F(SummaryHierarchyTest, MovingATaskUnderItsOwnDescendantKeepsATree) {
  // A under D (A's grandchild): the path between them is cut when forced.
  EXPECT_FALSE(SetParent("A", "D"));
  EXPECT_EQ(errorText, "Links need to be deleted so that this task can be added to a summary.");
  // A's own subtree contains D, so attaching without cutting would close a loop. The test fixes
  // only A's new parent and a sound tree, not which link on the path is cut.
  EXPECT_TRUE(SetParent("A", "D", true, false, true));
  EXPECT_EQ(ParentId("A"), "D");
  EXPECT_TRUE(TreeIsSound());
}

// The two links run in opposite directions, D to E and F to C, so the search has to look at both
// predecessors and successors.
TEST_F(SummaryHierarchyTest, FindsAndRemovesLinksBetweenATaskAndASubtree) {
  ASSERT_TRUE(Link("D", "E"));
  ASSERT_TRUE(Link("F", "C", kLinkStartToStart));
  EXPECT_TRUE(hierarchy.HasLinkWithSubtree(Index("E"), Index("A")));
  EXPECT_TRUE(hierarchy.HasLinkWithSubtree(Index("F"), Index("A")));
  // F is linked to C, which is under A but not under B, so B's subtree has no such link.
  EXPECT_FALSE(hierarchy.HasLinkWithSubtree(Index("F"), Index("B")));
  // Removes only the links of the task named: F's link into the same subtree must survive.
  hierarchy.RemoveLinksWithSubtree(Index("E"), Index("A"));
  EXPECT_FALSE(hierarchy.HasLinkWithSubtree(Index("E"), Index("A")));
  EXPECT_TRUE(hierarchy.HasLinkWithSubtree(Index("F"), Index("A")));
  EXPECT_TRUE(TreeIsSound());

  // The result has one mark for each task by table index, and the starting task is marked too.
  // Upwards from D that is D, B and A; downwards from A it is A to D.
  const std::vector<char> up = hierarchy.MarkRelatedTasks(Index("D"), true);
  EXPECT_EQ(up, (std::vector<char>{1, 1, 0, 1, 0, 0}));
  const std::vector<char> down = hierarchy.MarkRelatedTasks(Index("A"), false);
  EXPECT_EQ(down, (std::vector<char>{1, 1, 1, 1, 0, 0}));
}

// Here the child is the first argument and the new parent the second, the reverse of
// AttachChildTask.
TEST_F(SummaryHierarchyTest, DemotingMakesTheTaskAboveASummary) {
  ASSERT_TRUE(Link("E", "F"));
  Task("E").RemainingDuration = 8;
  Task("E").OriginalDuration = 9;
  Task("E").DurationRisk = 2;
  // E gives up what a summary does not have, its durations and its risk, and the logic link to F
  // is removed without a question.
  hierarchy.DemoteTaskUnder(Index("F"), Index("E"));
  EXPECT_EQ(ParentId("F"), "E");
  EXPECT_EQ(Task("E").TaskType, kTaskSummary);
  EXPECT_EQ(Task("E").RemainingDuration, 0);
  EXPECT_EQ(Task("E").OriginalDuration, 0);
  EXPECT_EQ(Task("E").PercentCompleteDefinition, plan.summaryMethod);
  EXPECT_EQ(Task("E").DurationRisk, -1);
  EXPECT_EQ(plan.deletedRisks, (std::vector<int>{2}));
  // The level is raised by the call itself; no recalculation follows.
  EXPECT_EQ(Task("F").SummaryLevel, 1);
  EXPECT_EQ(Successors("E"), (Strings{"F:4"}));  // the logic link went
  EXPECT_TRUE(TreeIsSound());
}

// DemoteTaskUnder returns nothing, so only the unchanged snapshot shows that a call was refused.
TEST_F(SummaryHierarchyTest, DemotingNeedsTheSameParentAndRaisesTheWholeSubtree) {
  const Snapshot before = Take();
  hierarchy.DemoteTaskUnder(Index("B"), Index("E"));  // B's parent is A, E's none
  hierarchy.DemoteTaskUnder(Index("A"), Index("D"));  // under its own grandchild
  hierarchy.DemoteTaskUnder(Index("A"), Index("A"));
  EXPECT_EQ(Take(), before);

  hierarchy.DemoteTaskUnder(Index("C"), Index("B"));  // siblings under A
  EXPECT_EQ(ParentId("C"), "B");
  EXPECT_EQ(Task("C").SummaryLevel, 2);
  // Both are top-level and so have the same parent. All of A's subtree goes down one level: A from
  // 0 to 1, B to 2, and C and D to 3.
  hierarchy.DemoteTaskUnder(Index("A"), Index("E"));
  EXPECT_EQ(Levels(), (std::vector<int>{1, 2, 3, 3, 0, 0}));
  EXPECT_TRUE(TreeIsSound());
}

TEST_F(SummaryHierarchyTest, OutlineLevelsFollowTheTreeWhateverTheTableOrder) {
  // F's parent is E's child: a child met before its parent.
  Child("F", "E");
  Child("A", "F");
  // A wrong starting level everywhere makes sure that each level is computed and none is merely
  // left over.
  store.Tasks().ForEach([](CTask& task) { task.SummaryLevel = 7; });
  RecalcOutlineLevels(store);
  // E stands before its parent F in the table, yet must get 2: A is 0, F is 1 and E is one more.
  EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 1, 2, 2, 1}));
  // A negative level is raised to 0, and the tasks below follow: D becomes 1, one more than B.
  SetOutlineLevel(store, Index("B"), -3);
  EXPECT_EQ(Task("B").SummaryLevel, 0);
  EXPECT_EQ(Task("D").SummaryLevel, 1);
}

// One pass is not enough. E still has a child when the removal begins and is childless only once F
// is gone.
TEST_F(SummaryHierarchyTest, ChildlessSummariesGoInPassesUntilNoneIsLeft) {
  // E holds F, which is a summary without children: both go, F first.
  AddTask("G");
  Child("E", "F");
  Task("F").TaskType = kTaskSummary;
  Task("C").TaskType = kTaskSummary;  // childless too
  // The count is C, F and E. B stays because it holds D, and G, which follows the removed tasks in
  // the table, must remain too.
  EXPECT_EQ(hierarchy.RemoveChildlessSummaries(), 3);
  Strings left;
  store.Tasks().ForEach([&](const CTask& task) { left.push_back(task.ID); });
  EXPECT_EQ(left, (Strings{"A", "B", "D", "G"}));
  EXPECT_TRUE(TreeIsSound());
  EXPECT_EQ(hierarchy.RemoveChildlessSummaries(), 0);
}

// Each ID is built on the parent's already extended one: B becomes A.B first, and D then becomes
// A.B.D. A itself and tasks outside its subtree keep their IDs.
TEST_F(SummaryHierarchyTest, ChildIdsCarryTheWholePath) {
  hierarchy.QualifyChildTaskIds(Index("A"));
  Strings ids;
  store.Tasks().ForEach([&](const CTask& task) { ids.push_back(task.ID); });
  EXPECT_EQ(ids, (Strings{"A", "A.B", "A.C", "A.B.D", "E", "F"}));
  int index = -1;
  // The lookup by ID must follow the renaming and still lead to the same record.
  EXPECT_TRUE(store.LookupTaskIndex("A.B.D", index));
  EXPECT_EQ(index, 3);
}

// The actual and the baseline pair are treated separately, and a finish moves only when it equals
// its start, from 50 to 49 in the first row.
TEST_F(SummaryHierarchyTest, MilestoneFinishesEqualToTheirStartsMoveBackOne) {
  struct Case {
    std::int32_t type, actualStart, actualFinish, targetStart, targetFinish;
    std::int32_t wantActualFinish, wantTargetFinish;
  };
  // Two zero dates are equal as well but mean that no date is set, so they must stay 0 and not
  // become -1. The last row shows that a normal task with equal dates is left alone.
  const Case cases[] = {
      {kTaskStartMilestone, 50, 50, 60, 60, 49, 59},
      {kTaskFinishMilestone, 50, 51, 0, 0, 51, 0},
      {kTaskFinishMilestone, 0, 0, 60, 61, 0, 61},
      {kTaskNormal, 50, 50, 60, 60, 50, 60},
  };
  for (const Case& c : cases) {
    CTask& task = Task("E");
    task.TaskType = c.type;
    task.ActualStart = c.actualStart;
    task.ActualFinish = c.actualFinish;
    task.TargetStart = c.targetStart;
    task.TargetFinish = c.targetFinish;
    // The call goes through the whole table, so each row sets the type and all four dates of E
    // again before it.
    hierarchy.AdjustMilestoneFinishDates();
    EXPECT_EQ(task.ActualFinish, c.wantActualFinish);
    EXPECT_EQ(task.TargetFinish, c.wantTargetFinish);
  }
}

}  // namespace

}  // namespace quel
