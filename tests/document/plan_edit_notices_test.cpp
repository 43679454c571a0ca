// What an edit tells the rest of the program: every change of plan data
// leaves the plan modified, and deleting a task tells the views' task lists
// as the caller asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/tasks/task_add_view_lists.h"
#include "document/plan_settings.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {
namespace {

// ---- Deleting a task ----------------------------------------------------------

class DeleteTaskNotices : public TaskEditTest {};

TEST_F(DeleteTaskNotices, TheTaskListsHearTheDeletionAsAsked) {
  struct Case {
    const char* name;
    bool noViewUpdate;
    bool deleteHint;
    std::vector<int> codes;  // heard by the list, in order
  };
  const std::vector<Case> cases = {
      {"plain deletion", false, false, {kTaskChangeDeleted}},
      {"deletion in a rebuild", false, true, {kTaskChangeDeletedInRebuild}},
      {"no view update", true, false, {}},
      {"no view update wins over the hint", true, true, {}},
  };
  for (const Case& c : cases) {
    auto document = context.MakeNewPlan();
    RecordingTaskListView list;
    RecordingTaskListView sender;
    RecordingTaskListView withoutList(false);
    document->AddView(&list);
    document->AddView(&sender);
    document->AddView(&withoutList);
    for (int i = 0; i < 3; ++i) ASSERT_GE(document->AppendNewTask(false), 0);

    ASSERT_TRUE(document->DeleteTask(&sender, 1, c.noViewUpdate, true, c.deleteHint)) << c.name;
    EXPECT_EQ(document->GetTaskCount(), 2) << c.name;
    std::vector<TaskChangeNotice> expected;
    for (const int code : c.codes) expected.push_back({&sender, 1, -1, code});
    EXPECT_EQ(list.notices, expected) << c.name;
    // The sender hears it too (it may have started the deletion from
    // another list), views without a list never.
    EXPECT_EQ(sender.notices, expected) << c.name;
    EXPECT_TRUE(withoutList.notices.empty()) << c.name;
    for (RecordingTaskListView* view : {&list, &sender, &withoutList}) document->RemoveView(view);
  }
}

TEST_F(DeleteTaskNotices, KeepingTheLogicDeletesWithTheViewsTold) {
  RecordingTaskListView list;
  plan->AddView(&list);
  const int a = AddTask("A");
  const int b = AddTask("B");
  const int c = AddTask("C");
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(plan->AddLink(b, c, 0, kLinkFinishToStart, false));
  list.notices.clear();

  ASSERT_TRUE(plan->DeleteTaskKeepLogic(nullptr, b, false));
  EXPECT_EQ(list.notices, (std::vector<TaskChangeNotice>{{nullptr, b, -1, kTaskChangeDeleted}}));
  plan->RemoveView(&list);
}

TEST_F(DeleteTaskNotices, ARefusedDeletionTellsNoView) {
  RecordingTaskListView list;
  plan->AddView(&list);
  AddTask("A");
  list.notices.clear();
  EXPECT_FALSE(plan->DeleteTask(nullptr, 5, false, true, false));
  EXPECT_TRUE(list.notices.empty());
  plan->RemoveView(&list);
}

// ---- The plan becomes modified ------------------------------------------------

class ModifiedByEdits : public TaskEditTest {};

TEST_F(ModifiedByEdits, ReparentingByTextLeavesThePlanModifiedTellingTheViewsOnce) {
  const int parent = AddTask("P");
  const int child = AddTask("C");
  plan->GetRecords().GetTask(parent)->ID = "P";
  plan->GetRecords().InvalidateTaskIdIndex();
  // As just saved.
  plan->SetModifiedAndUpdate(true, false, false, nullptr, 0);
  RecordingTaskListView view;
  plan->AddView(&view);
  ASSERT_FALSE(plan->IsModified());

  std::string error;
  int code = 0;
  ASSERT_TRUE(plan->SetTaskParentFromText(child, "P", false, false, error, code, true)) << error;
  EXPECT_TRUE(plan->IsModified());
  // The flag changed once, so the views heard the general hint once.
  EXPECT_EQ(view.CountHints(kHintGeneral), 1);

  // A second edit of a modified plan does not tell the views again.
  view.hints.clear();
  ASSERT_TRUE(plan->SetTaskParentFromText(child, "", false, false, error, code, true)) << error;
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(view.CountHints(kHintGeneral), 0);
  plan->RemoveView(&view);
}

class ModifiedByRiskRun : public RiskRunFixture {};

TEST_F(ModifiedByRiskRun, TasksPutBackBeforeARunLeaveThePlanModified) {
  BuildSeries(3);
  Task(1).IgnoreTask = true;
  Task(1).SavedRemainingDuration = Task(1).RemainingDuration;
  doc->Settings().risk.m_bRestoreIgnoredTasks = true;
  doc->SetModifiedAndUpdate(true, false, false, nullptr, 0);
  ASSERT_FALSE(doc->IsModified());

  ASSERT_TRUE(Run(5));
  EXPECT_FALSE(Task(1).IgnoreTask);
  // Already while the iterations ran, not only through what the run
  // writes at its end.
  ASSERT_FALSE(host.iterations.empty());
  EXPECT_TRUE(host.iterations.front().modified);
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace
}  // namespace quel
