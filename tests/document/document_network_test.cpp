// The plan document's task and link operations: IDs of new tasks, the loop
// message, refusals during a risk analysis, and what deleting a task takes
// with it (splits, monitors, summaries).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/task_schedule_fields.h"
#include "model/links/link_ends.h"
#include "model/links/logic_loop_check.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Drives the plan document's task and link edits on a fresh plan and checks both the stored
// records and the prompts, which the test context collects for reading back. The fixture names
// tasks by ID and looks up the index at the time of use, because deleting a task shifts those
// behind it. Links are compared as whole lists, so a refused edit must leave every record as it
// was. Tests that follow renumbering register the monitor slots with the records themselves, and
// the fixture takes them off again at the end.
constexpr const char* kRiskRunningMessage = "Sorry, this function is not available during a risk analysis";

// A stand-in for the monitor table: slots naming tasks by index, following
// the document's renumbering notices; the slot of a deleted task empties.
class MonitorSlots final : public IRecordRenumberingObserver {
 public:
  // The slots hold task indexes, so notices about other tables must not move them. A slot of -1
  // names no task and is skipped, or renumbering could turn it into a real index.
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Tasks) return;
    for (int& slot : slots)
      if (slot >= 0) slot = RenumberAfterInsert(slot, index);
  }
  // With slots {0, 1, 2}, removing task 1 gives {0, -1, 1}: the slot of the removed task empties
  // and the one behind it moves down.
  void OnRecordRemoved(PlanTable table, int index) override {
    if (table != PlanTable::Tasks) return;
    for (int& slot : slots)
      if (slot >= 0) slot = RenumberAfterRemove(slot, index);
  }
  void OnTaskAppended(int index) override { appended.push_back(index); }

  std::array<int, 3> slots{-1, -1, -1};
  std::vector<int> appended;
};

class DocumentNetwork : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the observer would go before the document that
  // points to it; it is unregistered here while both are alive. This also runs after tests that
  // never registered it.
  ~DocumentNetwork() override { document->GetRecords().RemoveRecordObserver(&monitors); }

  // Appends a copy of the default task under a given ID, without drawing a number from the ID
  // counter. The new task is the last one, hence count - 1; that index holds until a task before
  // it is inserted or removed.
  int Add(const std::string& id) {
    CTask task = document->GetRecords().GetDefaultTask();
    task.ID = id;
    EXPECT_TRUE(document->AppendTask(task, false));
    return document->GetTaskCount() - 1;
  }
  int Index(const std::string& id) const { return document->GetTaskIndexById(id); }
  bool Link(const std::string& from, const std::string& to, bool showMessage = false) {
    return document->AddLink(Index(from), Index(to), 0, kLinkFinishToStart, showMessage);
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (int i = 0; i < document->GetTaskCount(); ++i) ids.push_back(document->GetTask(i)->ID);
    return ids;
  }
  // Returns copies rather than pointers, so a list taken before an edit stays unchanged and can be
  // compared with one taken after it.
  std::vector<CLink> Links() const {
    std::vector<CLink> links;
    for (int i = 0; i < document->GetRecords().GetLinkCount(); ++i) links.push_back(*document->GetLink(i));
    return links;
  }
  const std::vector<PromptRequest>& Shown() { return test.Prompt().Shown(); }

  DocumentTestContext test;
  // Must stay declared after the test context, since its initializer calls MakeNewPlan on that
  // object.
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
  MonitorSlots monitors;
};

TEST_F(DocumentNetwork, ALinkClosingAChainIntoALoopIsRefusedWithTheMessage) {
  Add("A");
  Add("B");
  Add("C");
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(Link("B", "C"));
  const std::vector<CLink> before = Links();
  EXPECT_FALSE(Link("C", "A", true));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].text, "The Finish to Start link between\n\nC  and  A\n\nwill cause a loop and will not be added.");
  // The loop would be A, B, C and back to A. Refusing it must not leave half a link behind, which
  // comparing the full list would show.
  EXPECT_EQ(Links(), before);
  EXPECT_EQ(document->CheckLogicLoops(false), kNoLogicLoop);
  // Without the message flag nothing is shown.
  EXPECT_FALSE(Link("C", "A"));
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(DocumentNetwork, NewTaskIdsCountInTensAndSkipIdsInUse) {
  EXPECT_EQ(document->MakeNewTaskId(), "0010");
  EXPECT_EQ(document->MakeNewTaskId(), "0020");
  EXPECT_EQ(document->MakeNewTaskId(), "0030");
  // Both forms of the default task show the next number.
  EXPECT_EQ(document->Settings().defaultTask.IdNumber, 40);
  EXPECT_EQ(document->Settings().defaultTask.ID, "0040+10");
  EXPECT_EQ(document->GetRecords().GetDefaultTask().ID, "0040+10");

  // A second plan starts counting at 10 again. The first call gives 0010, the next passes over the
  // used 0020 to 0030, and the count goes on from there.
  auto fresh = test.MakeNewPlan();
  CTask used = fresh->GetRecords().GetDefaultTask();
  used.ID = "0020";
  ASSERT_TRUE(fresh->AppendTask(used, false));
  EXPECT_EQ(fresh->MakeNewTaskId(), "0010");
  EXPECT_EQ(fresh->MakeNewTaskId(), "0030");
  EXPECT_EQ(fresh->MakeNewTaskId(), "0040");
}

TEST_F(DocumentNetwork, AppendNewTaskMakesATaskFromTheDefaults) {
  document->GetRecords().AddRecordObserver(&monitors);
  document->Settings().defaultTask.TaskPCNorm = 2;
  // A default task read from a file may still carry block counts.
  document->GetRecords().GetDefaultTask().PredecessorCount = 3;
  document->GetRecords().GetDefaultTask().AssignmentCount = 2;
  // Cleared first, so that the flag checked below can only come from the two appends.
  document->GetNetwork().SetStructureChanged(false);
  EXPECT_EQ(document->AppendNewTask(true), 0);
  EXPECT_EQ(document->AppendNewTask(false), 1);
  const CTask& task = *document->GetTask(0);
  EXPECT_EQ(task.ID, "0010");
  EXPECT_EQ(document->GetTask(1)->ID, "0020");
  EXPECT_EQ(task.PercentCompleteDefinition, 2);
  EXPECT_EQ(task.PredecessorCount, 0);
  EXPECT_EQ(task.AssignmentCount, 0);
  EXPECT_EQ(task.Description, document->GetRecords().GetDefaultTask().Description);
  EXPECT_TRUE(document->GetNetwork().IsStructureChanged());
  // Both calls appended a task, but just the one made with true, at index 0, sent the notice.
  EXPECT_EQ(monitors.appended, (std::vector<int>{0}));
}

TEST_F(DocumentNetwork, AppendNewTaskOnAFullPlanGivesTheNumberBack) {
  CTask task = document->GetRecords().GetDefaultTask();
  // Fills the plan to its limit with IDs of the form T0, T1, which cannot collide with the
  // numbered ones.
  for (int i = 0; i < PlanRecords::kMaxTasks; ++i) {
    task.ID = "T" + std::to_string(i);
    ASSERT_TRUE(document->AppendTask(task, false));
  }
  EXPECT_EQ(document->AppendNewTask(false), -1);
  // The refused append must not use up a number: the counter is still at 10 in both forms of the
  // default task, and the next ID drawn is 0010.
  EXPECT_EQ(document->Settings().defaultTask.IdNumber, 10);
  EXPECT_EQ(document->GetRecords().GetDefaultTask().ID, "0010+10");
  EXPECT_EQ(document->Settings().defaultTask.ID, "0010+10");
  EXPECT_EQ(document->MakeNewTaskId(), "0010");
}

TEST_F(DocumentNetwork, StructureEditsWaitForARiskAnalysis) {
  Add("A");
  Add("X");
  Add("B");
  ASSERT_TRUE(Link("A", "X"));
  ASSERT_TRUE(Link("X", "B"));
  document->SetRiskRunning(true);
  const std::vector<CLink> before = Links();
  EXPECT_FALSE(document->DeleteTask(nullptr, Index("X"), false, true, false));
  EXPECT_FALSE(document->InsertTaskAt(document->GetRecords().GetDefaultTask(), 0));
  EXPECT_FALSE(document->DeleteTaskKeepLogic(nullptr, Index("X"), false));
  // One prompt for each of the three refused edits, although the last argument of the delete and
  // insert calls varies.
  ASSERT_EQ(Shown().size(), 3u);
  for (const PromptRequest& shown : Shown()) EXPECT_EQ(shown.text, kRiskRunningMessage);
  EXPECT_EQ(test.Context().m_strLastError, kRiskRunningMessage);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "X", "B"}));
  EXPECT_EQ(Links(), before);
  // Only tasks wait; links may still be added and removed.
  EXPECT_TRUE(Link("A", "B"));
  EXPECT_TRUE(document->RemoveLink(Index("A"), Index("B"), 0, kLinkFinishToStart));

  document->SetRiskRunning(false);
  // The same delete as above now succeeds, so the running analysis was what held it back.
  EXPECT_TRUE(document->DeleteTask(nullptr, Index("X"), false, true, false));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DocumentNetwork, DeletingATaskTakesItsSplitsAndItsMonitor) {
  Add("A");
  Add("B");
  Add("C");
  ASSERT_EQ(document->InsertTaskSplit(Index("B"), 10, 15), 0);
  ASSERT_EQ(document->InsertTaskSplit(Index("C"), 30, 40), 0);
  // The result is the split's position within its own task: B's second split gives 1 even though
  // C's split was inserted in between.
  ASSERT_EQ(document->InsertTaskSplit(Index("B"), 20, 25), 1);
  document->GetRecords().AddRecordObserver(&monitors);
  monitors.slots = {0, 1, 2};
  ASSERT_TRUE(document->DeleteTask(nullptr, Index("B"), false, true, false));
  EXPECT_EQ(document->GetSplitTable().GetSplitCount(), 1);
  // C has moved from index 2 to 1, so its split must have been renumbered along with it to be
  // found here.
  EXPECT_EQ(document->GetSplitStart(Index("C"), 0), 30);
  EXPECT_EQ(document->GetSplitFinish(Index("C"), 0), 40);
  EXPECT_EQ(monitors.slots, (std::array<int, 3>{0, -1, 1}));
}

TEST_F(DocumentNetwork, DeletingTheOnlyChildLeavesANormalTask) {
  Add("S");
  Add("A");
  document->Settings().defaultTask.TaskPCNorm = 2;
  ASSERT_TRUE(document->AddParentChildLinks(Index("S"), Index("A")));
  document->UpdateSummaryType(Index("S"));
  EXPECT_EQ(document->GetTask(Index("S"))->TaskType, kTaskSummary);
  EXPECT_EQ(document->GetTask(Index("S"))->RemainingDuration, 0);
  ASSERT_TRUE(document->DeleteTask(nullptr, Index("A"), false, true, false));
  EXPECT_EQ(document->GetTask(Index("S"))->TaskType, kTaskNormal);
  // The task turned back to normal takes its percent-complete definition from the plan's
  // TaskPCNorm, set to 2 above.
  EXPECT_EQ(document->GetTask(Index("S"))->PercentCompleteDefinition, 2);
  EXPECT_EQ(document->GetRecords().GetLinkCount(), 0);
}

TEST_F(DocumentNetwork, DeletingATaskKeepingItsLogicLinksAroundIt) {
  Add("A");
  Add("X");
  Add("B");
  ASSERT_TRUE(Link("A", "X"));
  ASSERT_TRUE(Link("X", "B"));
  EXPECT_TRUE(document->DeleteTaskKeepLogic(nullptr, Index("X"), true));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "X", "B"}));
  // With true the task stays and the bypass link from A to B is added. A link is stored as two
  // records, one at either end, so three links make 6.
  EXPECT_EQ(document->GetRecords().GetLinkCount(), 6);
  ASSERT_TRUE(document->DeleteTaskKeepLogic(nullptr, Index("X"), false));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B"}));
  // The links of X went with it and the bypass was not added a second time, which leaves the two
  // records of A to B.
  ASSERT_EQ(document->GetRecords().GetLinkCount(), 2);
  const CTask& a = *document->GetTask(0);
  // A task's links lie in one block with the predecessors first, so skipping PredecessorCount
  // records from FirstLink reaches the first successor.
  const CLink& successor = *document->GetLink(a.FirstLink + a.PredecessorCount);
  EXPECT_EQ(successor.Task, 1);
  EXPECT_EQ(successor.Kind, kLinkFinishToStart);
}

TEST_F(DocumentNetwork, LinkEndsFollowThePlanSettings) {
  const int m = Add("M");
  CTask& milestone = *document->GetTask(m);
  milestone.TaskType = kTaskFinishMilestone;
  milestone.ActualStart = 5;
  document->UpdateTaskLinkEnds(-1);
  EXPECT_EQ(milestone.LinkEnds, kLinkEndStartFree | kLinkEndFinishFree);
  document->Settings().options.RetainedLogic = true;
  document->UpdateTaskLinkEnds(m);
  // Retained logic adds the driven finish to this started milestone; the two free ends stay as
  // they were.
  EXPECT_EQ(milestone.LinkEnds, kLinkEndStartFree | kLinkEndFinishFree | kLinkEndFinishDriven);

  // A task left to the plan's stretch setting.
  Add("P");
  const int t = Add("T");
  Add("S");
  // T's finish depends on P while its start leads to S, so nothing in the links ties its start to
  // a predecessor.
  ASSERT_TRUE(document->AddLink(Index("P"), t, 0, kLinkFinishToFinish, false));
  ASSERT_TRUE(document->AddLink(t, Index("S"), 0, kLinkStartToStart, false));
  document->GetTask(t)->CanStretch = -1;
  document->Settings().options.MinimiseStretch = 0;
  document->UpdateTaskLinkEnds(t);
  EXPECT_EQ(document->GetTask(t)->LinkEnds, kLinkEndStartFree | kLinkEndFinishFree);
  document->Settings().options.MinimiseStretch = 2;
  document->UpdateTaskLinkEnds(t);
  EXPECT_EQ(document->GetTask(t)->LinkEnds, kLinkEndStartFree | kLinkEndFinishFree | kLinkEndFinishDriven);
}

TEST_F(DocumentNetwork, ImportedLinksArePlacedInOneGo) {
  for (const char* id : {"A", "B"}) {
    CTask task = document->GetRecords().GetDefaultTask();
    task.ID = id;
    // Marks the task's link block as not yet placed; FinishImportedLinks replaces this with a real
    // position.
    task.FirstLink = kStagedFirstLink;
    ASSERT_TRUE(document->AppendTask(task, false));
  }
  // The two halves describe one link from A to B with lag 3: the first belongs to A and names B,
  // the second belongs to B and names A.
  ASSERT_TRUE(document->AddImportedLinkHalf(0, 1, 3, kLinkFinishToStart, true, 0.0));
  ASSERT_TRUE(document->AddImportedLinkHalf(1, 0, 3, kLinkFinishToStart, false, 0.0));
  ASSERT_TRUE(document->FinishImportedLinks(true));
  EXPECT_EQ(document->GetTask(0)->FirstLink, 0);
  EXPECT_EQ(document->GetTask(1)->FirstLink, 1);
  EXPECT_EQ(document->GetLink(1)->Task, 0);
  EXPECT_EQ(document->GetLink(1)->Lag, 3);
  // The imported link counts in the loop check at once: with A before B already stored, the
  // reverse link is refused.
  EXPECT_FALSE(Link("B", "A"));
}

}  // namespace

}  // namespace quel
