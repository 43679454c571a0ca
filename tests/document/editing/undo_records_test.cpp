// What the undo records put back beyond the stream round trip: dependent
// fields, the order containers replay in, descriptions, deletions and
// risks, closed views, refused texts and the time analyses they run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "document/editing/tasks/outline_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/summaries/monitor_tasks.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/editing/undo_command_table.h"

namespace quel {
namespace {

namespace tf = task_field;
using undo_commands::Edit;

// One edit of the parameterized test: the name becomes the test's suffix, and the text is written
// to the field of the task before the undo.
struct DependentCase {
  const char* name;
  const char* task;
  int field;
  const char* text;
  // The edited field must come first, since the test compares its new text with the first
  // remembered one. The fields behind it are those the edit may change along with it.
  std::vector<int> watched;
};

class DependentFields : public UndoPlanTest, public ::testing::WithParamInterface<DependentCase> {};

TEST_P(DependentFields, UndoRestoresTheEditedAndTheDependentFields) {
  const DependentCase& c = GetParam();
  // Texts are kept in the order of the watched list, so the check after the undo can pair them by
  // position.
  std::vector<std::string> before;
  for (const int field : c.watched) before.push_back(Text(c.task, field));
  Edit(*this, c.task, c.field, c.text);
  ASSERT_EQ(History().GetUndoCount(), 1) << Text(c.task, c.field);
  // Without a visible change the comparisons after the undo would pass even if the undo did
  // nothing.
  ASSERT_NE(Text(c.task, c.field), before.front());
  plan->OnUndo();
  for (std::size_t i = 0; i < c.watched.size(); ++i)
    EXPECT_EQ(Text(c.task, c.watched[i]), before[i]) << "field " << c.watched[i];
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DependentFields,
    ::testing::Values(
        DependentCase{"MostLikely", "A3", tf::kDurationMostLikely, "6",
                      {tf::kDurationMostLikely, tf::kDurationFunction, tf::kRemainingDuration}},
        DependentCase{"ConstraintType", "A5", tf::kConstraintType, "Must start on",
                      {tf::kConstraintType, tf::kConstraintDate}},
        DependentCase{"RemainingDuration", "A3", tf::kRemainingDuration, "11",
                      {tf::kRemainingDuration, tf::kTaskType, tf::kDurationFunction}},
        DependentCase{"DurationMinimum", "A3", tf::kDurationMinimum, "3",
                      {tf::kDurationMinimum, tf::kDurationFunction}}),
    [](const ::testing::TestParamInfo<DependentCase>& param) { return param.param.name; });

TEST_F(UndoPlanTest, ActualFinishUndoRestoresActualStartAndLeavesTypeAndRisk) {
  // Actual dates must be before the data date.
  const std::string finish = Text("A3", tf::kFinish);
  // The start is read before the data date moves and is then written as the actual start, so the
  // actual start lies before the shifted data date.
  const std::string startText = Text("A3", tf::kStart);
  plan->PlanInfo().TimeNow += 60;
  // Write goes straight to the field setter and records no step, so the actual finish edit below
  // is the only one counted.
  Write("A3", tf::kActualStart, startText);
  // Read back instead of reusing startText, because the comparison after the undo needs the text
  // the field itself gives.
  const std::string start = Text("A3", tf::kActualStart);
  const std::string type = Text("A3", tf::kTaskType);
  const std::string risk = Text("A3", tf::kDurationFunction);
  Edit(*this, "A3", tf::kActualFinish, finish);
  ASSERT_EQ(History().GetUndoCount(), 1) << Text("A3", tf::kActualStart) << " / " << finish;
  ASSERT_NE(Text("A3", tf::kActualFinish), "");
  plan->OnUndo();
  EXPECT_EQ(Text("A3", tf::kActualStart), start);
  EXPECT_EQ(Text("A3", tf::kActualFinish), "");
  EXPECT_EQ(Text("A3", tf::kTaskType), type);
  EXPECT_EQ(Text("A3", tf::kDurationFunction), risk);
}

// After the edit the task answers only to B2, so the undo has to look for the new ID to put A2
// back, and the redo has to look for A2 again.
TEST_F(UndoPlanTest, AnIdEditIsUndoneByTheNewIdAndGivesTheOldOneBack) {
  Edit(*this, "A2", tf::kId, "b2");
  ASSERT_GE(Index("B2"), 0);
  plan->OnUndo();
  EXPECT_EQ(Index("B2"), -1);
  // The task is fetched by its row, 1, so the check doesn't depend on the ID lookup it is meant to
  // confirm.
  EXPECT_EQ(plan->GetTask(1)->ID, "A2");
  plan->OnRedo();
  EXPECT_EQ(plan->GetTask(1)->ID, "B2");
}

TEST_F(UndoPlanTest, ATaskWithALowerCaseIdFromAnImporterIsFoundOnReplay) {
  Task("A3").ID = "a3";
  // The ID was set directly on the record, past the field setter, so the ID index must be dropped
  // before a lookup can find "a3".
  plan->GetRecords().InvalidateTaskIdIndex();
  const std::string before = Text("a3", tf::kRemainingDuration);
  Edit(*this, "a3", tf::kRemainingDuration, "12");
  plan->OnUndo();
  EXPECT_EQ(Text("a3", tf::kRemainingDuration), before);
  plan->OnRedo();
  EXPECT_NE(Text("a3", tf::kRemainingDuration), before);
  // An ID typed in lower case is stored, and found again, in upper case.
  Edit(*this, "a3", tf::kId, "x3");
  plan->OnUndo();
  // The undo has to give back the exact old spelling, "a3" and not "A3", although the typed "x3"
  // was stored as "X3".
  EXPECT_EQ(plan->GetTask(2)->ID, "a3");
  plan->OnRedo();
  EXPECT_EQ(plan->GetTask(2)->ID, "X3");
}

TEST_F(UndoPlanTest, AnUnchangedOrRefusedTextRecordsNothingAndRunsNoAnalysis) {
  // Writing the text the field already shows returns 0, and the next two checks prove that neither
  // a step nor an analysis follows.
  EXPECT_EQ(EditTaskField(*plan, Index("A3"), tf::kRemainingDuration, Text("A3", tf::kRemainingDuration), false), 0);
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_EQ(analyses.count, 0);
  EXPECT_EQ(EditTaskField(*plan, Index("A3"), tf::kRemainingDuration, "not a duration", false), 1);
  // A5 is already the ID of another task, so the edit is refused with 3, where the unreadable
  // duration gave 1.
  EXPECT_EQ(EditTaskField(*plan, Index("A3"), tf::kId, "A5", false), 3);
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(UndoPlanTest, UndoOfAPasteRemovesTheAppendedTasksLastTheLaterFirst) {
  const int count = plan->GetTaskCount();
  undo_commands::Run(*this, "PasteAppendingTwoTasks");
  ASSERT_EQ(plan->GetTaskCount(), count + 2);
  ASSERT_EQ(plan->GetTask(count)->Description, "pasted");
  // Notices of the paste itself are dropped, so Deleted() lists the undo's deletions alone.
  view.notices.clear();
  plan->OnUndo();
  const std::vector<int> deleted = view.Deleted();
  ASSERT_EQ(deleted.size(), 2u);
  // With the fixture's ten tasks the pasted ones stand at 10 and 11, and the undo removes 11 and
  // then 10. Deleting the later one first leaves the index of the earlier one valid.
  EXPECT_EQ(deleted[0], count + 1);
  EXPECT_EQ(deleted[1], count);
  EXPECT_EQ(plan->GetTaskCount(), count);
}

TEST_F(UndoPlanTest, RedoOfAnAddedTaskPutsItAtTheRowTheCommandDid) {
  for (const char* name : {"InsertTask", "EmptyRowEdit"}) {
    // Read anew in each pass, because the redo at the end of the first pass leaves its task in the
    // plan.
    const int count = plan->GetTaskCount();
    undo_commands::Run(*this, name);
    int added = -1;
    // The command adds one task, so the rows run from 0 to count inclusive. The added row is
    // recognized by an ID that finds its own row and is none of the fixture's: rfind('A', 0) looks
    // at the first character only, which rules out A1 to A8.
    for (int i = 0; i <= count; ++i)
      if (Index(plan->GetTask(i)->ID) == i && plan->GetTask(i)->ID.rfind('A', 0) != 0 &&
          plan->GetTask(i)->ID != "S1" && plan->GetTask(i)->ID != "M1")
        added = i;
    ASSERT_GE(added, 0) << name;
    // The ID is copied because the undo removes the task, and after the redo it is the only way to
    // ask where the task went.
    const std::string id = plan->GetTask(added)->ID;
    plan->OnUndo();
    ASSERT_EQ(plan->GetTaskCount(), count);
    plan->OnRedo();
    EXPECT_EQ(Index(id), added) << name;
  }
}

TEST_F(UndoPlanTest, RedoOfAnAddedTaskInAClosedViewFailsAndLeavesBothLists) {
  undo_commands::InsertTask(*this, 2);
  plan->OnUndo();
  // The undo ran while the view was open; only the redo meets a closed one.
  plan->RemoveView(&view);
  plan->OnRedo();
  // The only step had moved to the redo list, and the failed redo drops it from there without
  // putting it back on the undo list.
  EXPECT_FALSE(History().CanUndo());
  EXPECT_FALSE(History().CanRedo());
  // The fixture's destructor removes the view again, so it is put back here.
  plan->AddView(&view);
}

TEST_F(UndoPlanTest, PromoteOfThreeRowsIsUndoneFirstSelectedRowFirst) {
  // A6 and A7 are already under S1; with A8 added, the three selected rows share one parent.
  Write("A8", tf::kParentTask, "S1");
  auto record = std::make_unique<CUndoMultiplePromote>(*plan, &view);
  // Promote works from the last selected row to the first.
  for (const char* id : {"A8", "A7", "A6"}) {
    // The records are built by hand and no row is promoted, so the calls logged later come from
    // the undo alone.
    auto row = std::make_unique<CUndoPromote>(*plan, &view, Index(id), id);
    row->SaveAfterValues();
    record->Add(std::move(row));
  }
  record->SetDescriptionFor("A8", "A6");
  EXPECT_EQ(record->GetDescription(), "promote A8 to A6");
  plan->AddUndo(std::move(record));
  view.calls.clear();
  plan->OnUndo();
  ASSERT_FALSE(view.calls.empty());
  // The records went in as A8, A7, A6 and the undo replays them backwards, so the first call is
  // the demotion of A6, "demote 5".
  EXPECT_EQ(view.calls.front(), "demote " + std::to_string(Index("A6")));
}

TEST_F(UndoPlanTest, DemoteDescriptionsNameTheFirstAndLastTask) {
  CUndoMultipleDemote several(*plan, &view);
  // The description is made from the two given IDs alone; neither task exists in the plan. Equal
  // IDs give the singular form without a range.
  several.SetDescriptionFor("A100", "A120");
  EXPECT_EQ(several.GetDescription(), "demote tasks A100 to A120");
  CUndoMultipleDemote one(*plan, &view);
  one.SetDescriptionFor("A7", "A7");
  EXPECT_EQ(one.GetDescription(), "demote task A7");
}

TEST_F(UndoPlanTest, AStretchThatChangesNothingIsNoStep) {
  CUndoStretch stretch(*plan, "A1");
  // Nothing happens to A1 between the constructor and this call, so the values before and after
  // are equal and HasChanged has to say no.
  stretch.SaveAfterValues();
  EXPECT_FALSE(stretch.HasChanged());
  CUndoTaskMove move(*plan, "A1");
  move.SaveAfterValues();
  EXPECT_FALSE(move.HasChanged());
}

TEST_F(UndoPlanTest, DeletedTasksComeBackAtTheirIndexesWithTheirRisksAndRedoDeletesTheLaterFirst) {
  const std::string risk = Text("A6", tf::kDurationFunction);
  // The link table is laid out before both readings of the successors, here and after the undo, so
  // the two texts are compared in the same layout.
  LayOutLinkTable();
  const std::string successors = Text("A4", tf::kSucceedingTasks);
  ASSERT_EQ(Assignments("A4"), "0:2000;1:1000");
  ASSERT_EQ(Assignments("A6"), "0:3000+risk");
  const CRisk* assignmentRisk = plan->GetRisk(plan->GetRecords().TryGetAssignment(Task("A6").FirstAssignment)->Risk);
  ASSERT_NE(assignmentRisk, nullptr);
  // Kept as a text, since the deletion below takes the task with its assignment and the pointer is
  // not to be used after it.
  const std::string assignmentRiskText = FormatDistribution(*assignmentRisk);
  const int assignmentCount = plan->GetRecords().GetAssignmentCount();
  // Rows 3 and 5 are A4 and A6, which hold two assignments and one, hence the three fewer below.
  undo_commands::DeleteTasks(*this, {3, 5});
  EXPECT_EQ(Index("A4"), -1);
  EXPECT_EQ(plan->GetRecords().GetAssignmentCount(), assignmentCount - 3);
  plan->OnUndo();
  EXPECT_EQ(Index("A4"), 3);
  EXPECT_EQ(Index("A6"), 5);
  // Both assignments of A4 on their resources, and A6's assignment with its
  // risk bound again to that assignment.
  EXPECT_EQ(Assignments("A4"), "0:2000;1:1000");
  EXPECT_EQ(Assignments("A6"), "0:3000+risk");
  ASSERT_EQ(plan->GetRecords().GetAssignmentCount(), assignmentCount);
  // The risk's number is read again from the restored assignment, because the risk need not come
  // back at its former place in the list.
  const int restored = plan->GetRecords().TryGetAssignment(Task("A6").FirstAssignment)->Risk;
  ASSERT_NE(plan->GetRisk(restored), nullptr);
  EXPECT_EQ(FormatDistribution(*plan->GetRisk(restored)), assignmentRiskText);
  EXPECT_EQ(Text("A6", tf::kParentTask), "S1");
  EXPECT_EQ(Text("A6", tf::kDurationFunction), risk);
  LayOutLinkTable();
  EXPECT_EQ(Text("A4", tf::kSucceedingTasks), successors);
  view.notices.clear();
  plan->OnRedo();
  // A6 at 5 goes before A4 at 3; the other way round, deleting row 3 would have moved A6 to row 4.
  EXPECT_EQ(view.Deleted(), (std::vector<int>{5, 3}));
}

TEST_F(UndoPlanTest, UndoOfADeletionGivesBackEveryValueOfTheLinks) {
  // Both halves of A2 -> A4 and A4 -> A8 marked with values a link text
  // carries in its full form only (the ignore mark is left out: the
  // analysis keeps no float of an ignored link to compare).
  const std::pair<const char*, const char*> halves[] = {{"A2", "A4"}, {"A4", "A2"}, {"A4", "A8"}, {"A8", "A4"}};
  // A link is held twice, once in the link range of each of its tasks, so every marked link needs
  // the same values in both halves.
  for (const auto& [owner, other] : halves) {
    const CTask& task = Task(owner);
    // A task's links lie in one run from FirstLink, predecessors and successors together, so the
    // sum of the two counts bounds the search.
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++i) {
      CLink& link = *plan->GetLink(i);
      // The half names the task at the other end by its index, not by its ID.
      if (link.Task != Index(other)) continue;
      link.Category = 9;
      link.LagCalendar = -2;
    }
  }
  const std::string before = Stream();
  // A4 -> A8 loses both of its tasks and A2 -> A4 only one, so the undo is tried on both kinds of
  // lost link.
  undo_commands::DeleteTasks(*this, {Index("A4"), Index("A8")});
  plan->OnUndo();
  // EXPECT_TRUE keeps the two whole streams out of the failure output, where EXPECT_EQ would print
  // them.
  EXPECT_TRUE(Stream() == before) << "the plan after Undo differs from the plan before the deletion";
}

TEST_F(UndoPlanTest, ADeletedMonitorGetsItsDefinitionInTheFirstFreeSlot) {
  undo_commands::DeleteTasks(*this, {Index("M1")});
  ASSERT_EQ(plan->GetMonitors().GetMonitorCount(), 0);
  // Slot 0 is taken meanwhile by another monitor.
  ASSERT_EQ(plan->MakeMonitorTask(Index("A1"), false), kMonitorDone);
  plan->OnUndo();
  ASSERT_EQ(plan->GetMonitors().GetMonitorCount(), 2);
  const MonitorTaskFilter* slot = plan->GetMonitors().GetMonitorSlot(1);
  ASSERT_NE(slot, nullptr);
  // The definition must also point at the row M1 came back to, not merely fill the slot.
  EXPECT_EQ(slot->GetTaskIndex(), Index("M1"));
}

TEST_F(UndoPlanTest, DissolveUndoRemovesTheBridgesAndRestoresTheNeighboursLinks) {
  const std::string a5 = Text("A5", tf::kPrecedingTasks);
  const std::string a2 = Text("A2", tf::kSucceedingTasks);
  undo_commands::Dissolve(*this, "A4");
  EXPECT_EQ(History().GetNewestUndo()->GetDescription(), "Dissolve task A4");
  int bridges = 0;
  for (const char* successor : {"A5", "A6", "A8"}) bridges += LogicPredecessorCount(successor);
  // Each of the two predecessors A2 and A3 is joined to each of the three successors A5, A6 and
  // A8, which makes 2 * 3 = 6. Hierarchy links are left out of the count, so A6's place under S1
  // adds nothing.
  EXPECT_EQ(bridges, 6);
  plan->OnUndo();
  EXPECT_EQ(Text("A5", tf::kPrecedingTasks), a5);
  EXPECT_EQ(Text("A2", tf::kSucceedingTasks), a2);
  plan->OnRedo();
  EXPECT_EQ(Index("A4"), -1);
  EXPECT_EQ(Text("A5", tf::kPrecedingTasks), "A2;A3");
}

TEST_F(UndoPlanTest, AQuickRiskIsOneStepWhoseReplaysRunOneAnalysisEach) {
  undo_commands::Run(*this, "QuickRisk");
  EXPECT_EQ(History().GetUndoDescriptions(), (std::vector<std::string>{"Quick Risk Resources"}));
  // Set to zero before each replay, so analyses of the command or of the previous replay aren't
  // counted.
  analyses.count = 0;
  plan->OnUndo();
  EXPECT_EQ(analyses.count, 1);
  analyses.count = 0;
  plan->OnRedo();
  EXPECT_EQ(analyses.count, 1);
}

TEST_F(UndoPlanTest, AQuickResourceRiskGivesBackEveryAssignmentsRiskInOneAnalysis) {
  const std::string a4 = Text("A4", tf::kResourceFunctions);
  const std::string a6 = Text("A6", tf::kResourceFunctions);
  // The quick resource-risk dialog writes each task's resource functions.
  auto record = std::make_unique<CUndoRiskQuickRes>(*plan);
  {
    // Holds analyses back while the texts are written, and ends with the block, before the plan is
    // told of the change.
    const TimeAnalysisSuspension suspension(plan->Context());
    undo_commands::EditInto(*this, *record, "A4", tf::kResourceFunctions, "R1[TRIANGLE(1;2;3)];R2[TRIANGLE(1;1;4)]");
    undo_commands::EditInto(*this, *record, "A6", tf::kResourceFunctions, "R1[TRIANGLE(2;3;6)]");
  }
  plan->OnPlanDataChanged(1, false);
  plan->AddUndo(std::move(record));
  // The texts are read back rather than taken from the strings written above, because the redo is
  // compared with what the field shows.
  const std::string a4After = Text("A4", tf::kResourceFunctions);
  const std::string a6After = Text("A6", tf::kResourceFunctions);
  ASSERT_NE(a4After, a4);
  ASSERT_NE(a6After, a6);
  EXPECT_EQ(History().GetUndoDescriptions(), (std::vector<std::string>{"Quick Risk Resources"}));
  analyses.count = 0;
  plan->OnUndo();
  EXPECT_EQ(analyses.count, 1);
  EXPECT_EQ(Text("A4", tf::kResourceFunctions), a4);
  EXPECT_EQ(Text("A6", tf::kResourceFunctions), a6) << "the assignment's own risk is back";
  EXPECT_EQ(Assignments("A4"), "0:2000;1:1000");
  EXPECT_EQ(Assignments("A6"), "0:3000+risk");
  analyses.count = 0;
  plan->OnRedo();
  EXPECT_EQ(analyses.count, 1);
  EXPECT_EQ(Text("A4", tf::kResourceFunctions), a4After);
  EXPECT_EQ(Text("A6", tf::kResourceFunctions), a6After);
}

// The risk list as a text: each risk's key (when asked for) and
// distribution in order, then every task's duration slot.
std::string RiskListState(CBrenmoDoc& plan, bool withKeys = true) {
  std::string state;
  PlanRiskList& risks = plan.GetRiskList();
  for (int i = 0; i < risks.GetCount(); ++i) {
    const CRisk& risk = *risks.GetRisk(i);
    state += (withKeys ? risk.m_strKey : std::string()) + "=" + FormatDistribution(risk) + ";";
  }
  // A task without a duration risk adds "-1,", so a slot that points at the wrong place in the
  // list shows up even when the risks themselves are right.
  for (int t = 0; t < plan.GetTaskCount(); ++t) state += std::to_string(plan.GetTask(t)->DurationRisk) + ",";
  return state;
}

TEST_F(UndoPlanTest, UndoOfAQuickDurationRiskRestoresTheListExactlyInOneRenumbering) {
  const std::string before = RiskListState(*plan);
  auto record = std::make_unique<CUndoRiskQuickRes>(*plan);
  {
    const TimeAnalysisSuspension suspension(plan->Context());
    // A1, A2, A4, A5, A7 and A8 get new risks; A3's and A6's change.
    for (const char* id : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"})
      undo_commands::EditInto(*this, *record, id, tf::kDurationFunction, "Triangle(1;2;4)");
  }
  plan->OnPlanDataChanged(1, false);
  plan->AddUndo(std::move(record));
  // Taken without keys, since a redo makes new risks whose keys may differ; the states compared
  // after an undo include the keys.
  const std::string after = RiskListState(*plan, false);
  ASSERT_NE(RiskListState(*plan), before);

  // The undo has six added risks to take out, those of A1, A2, A4, A5, A7 and A8. Removing them
  // one by one could renumber the list six times, so the count is compared with this starting
  // value.
  const int renumberings = plan->GetRiskList().GetRenumberingCount();
  plan->OnUndo();
  EXPECT_EQ(RiskListState(*plan), before);
  EXPECT_LE(plan->GetRiskList().GetRenumberingCount() - renumberings, 1) << "the removed risks go together";
  plan->OnRedo();
  EXPECT_EQ(RiskListState(*plan, false), after) << "a redo makes new risks of the same distributions";
  // This undo has to find the risks the redo made, not the ones the first undo removed.
  plan->OnUndo();
  EXPECT_EQ(RiskListState(*plan), before);
}

TEST_F(UndoPlanTest, UndoOfAnEditThatRemovedACorrelatedRiskGivesItBackWithItsKeyAndPartners) {
  // A6's assignment risk and A3's duration risk are correlated.
  CRisk& assignmentRisk = *plan->GetRisk(plan->GetRecords().GetAssignment(Task("A6").FirstAssignment)->Risk);
  CRisk& durationRisk = *plan->GetRisk(Task("A3").DurationRisk);
  // Both keys are copied, because the edit removes the assignment risk and the reference to it
  // must not be used afterwards.
  const std::string key = assignmentRisk.m_strKey;
  const std::string partnerKey = durationRisk.m_strKey;
  // A correlation is entered on both sides, each under the key of the other risk, so an undo has
  // to restore two entries.
  assignmentRisk.m_mapCorrelations.Set(partnerKey, 0.5);
  durationRisk.m_mapCorrelations.Set(key, 0.5);
  const std::string a6 = Text("A6", tf::kResourceFunctions);

  // Naming another resource removes the risk and its correlations.
  auto record = std::make_unique<CUndoRiskQuickRes>(*plan);
  undo_commands::EditInto(*this, *record, "A6", tf::kResourceFunctions, "R1[TRIANGLE(2;3;6)]");
  plan->AddUndo(std::move(record));
  ASSERT_EQ(plan->GetRiskList().FindRisk(key), -1);
  // The removal also clears the entry on the surviving side, which the undo must therefore write
  // into a risk the edit didn't name.
  ASSERT_TRUE(plan->GetRisk(Task("A3").DurationRisk)->m_mapCorrelations.empty());

  plan->OnUndo();
  EXPECT_EQ(Text("A6", tf::kResourceFunctions), a6);
  const CRisk* back = plan->GetRisk(plan->GetRecords().GetAssignment(Task("A6").FirstAssignment)->Risk);
  ASSERT_NE(back, nullptr);
  // With a different key the partner's restored entry would refer to no risk.
  EXPECT_EQ(back->m_strKey, key);
  EXPECT_EQ(back->m_mapCorrelations, (CorrelationMap{{partnerKey, 0.5}}));
  EXPECT_EQ(plan->GetRisk(Task("A3").DurationRisk)->m_mapCorrelations, (CorrelationMap{{key, 0.5}}));
}

TEST_F(UndoPlanTest, UndoOfADeletionGivesTheDeletedRisksPartnersTheirEntriesBack) {
  CRisk& deleted = *plan->GetRisk(Task("A3").DurationRisk);
  CRisk& partner = *plan->GetRisk(Task("A6").DurationRisk);
  const std::string key = deleted.m_strKey;
  const std::string partnerKey = partner.m_strKey;
  deleted.m_mapCorrelations.Set(partnerKey, -0.25);
  partner.m_mapCorrelations.Set(key, -0.25);

  undo_commands::DeleteTasks(*this, {Index("A3")});
  // A6 wasn't deleted, yet its risk lost the entry for A3's, so the deletion's undo has to reach
  // beyond the deleted task.
  ASSERT_TRUE(plan->GetRisk(Task("A6").DurationRisk)->m_mapCorrelations.empty());
  plan->OnUndo();
  EXPECT_EQ(plan->GetRisk(Task("A3").DurationRisk)->m_mapCorrelations,
            (CorrelationMap{{partnerKey, -0.25}}));
  EXPECT_EQ(plan->GetRisk(Task("A6").DurationRisk)->m_mapCorrelations, (CorrelationMap{{key, -0.25}}));
}

TEST_F(UndoPlanTest, RedoOfAnAddedRiskPointsItsOwnerAtTheCopy) {
  Write("A1", tf::kDurationFunction, "Triangle(1;2;3)");
  const std::string a1 = Text("A1", tf::kDurationFunction);
  // The risk is already in the plan when its record is made, so the first replay is the undo that
  // takes it out.
  plan->AddUndo(std::make_unique<CUndoRiskAdd>(*plan, *plan->GetRisk(Task("A1").DurationRisk)));
  EXPECT_EQ(History().GetNewestUndo()->GetDescription().rfind("Add Risk ", 0), 0u);
  plan->OnUndo();
  EXPECT_EQ(Task("A1").DurationRisk, -1);
  // Another risk arrives meanwhile at the end of the list.
  Write("A2", tf::kDurationFunction, "Triangle(7;8;9)");
  const std::string a2 = Text("A2", tf::kDurationFunction);
  plan->OnRedo();
  EXPECT_EQ(Text("A1", tf::kDurationFunction), a1);
  EXPECT_EQ(Text("A2", tf::kDurationFunction), a2);
  // The second undo has to remove the copy and leave A2's risk, which arrived in between, alone.
  plan->OnUndo();
  EXPECT_EQ(Task("A1").DurationRisk, -1);
  EXPECT_EQ(Text("A2", tf::kDurationFunction), a2);
}

TEST_F(UndoPlanTest, UndoAndRedoOfASwitchedRiskBothInvertTheFlag) {
  CRisk& risk = *plan->GetRisk(Task("A6").DurationRisk);
  const int on = risk.m_bRiskOn;
  // The flag is switched before the record is made, so the record receives the risk in its new
  // state and the undo has to invert it.
  risk.m_bRiskOn = on != 0 ? 0 : 1;
  plan->AddUndo(std::make_unique<CUndoRiskModify>(*plan, risk));
  EXPECT_EQ(History().GetNewestUndo()->GetDescription().rfind("Modify Risk On ", 0), 0u);
  plan->OnUndo();
  EXPECT_EQ(plan->GetRisk(Task("A6").DurationRisk)->m_bRiskOn, on);
  plan->OnRedo();
  EXPECT_NE(plan->GetRisk(Task("A6").DurationRisk)->m_bRiskOn, on);
}

TEST_F(UndoPlanTest, UndoOfASwitchedRiskFindsItAfterAnUndoneDeletionMovedIt) {
  const std::string a3Key = plan->GetRisk(Task("A3").DurationRisk)->m_strKey;
  // A3's risk must stand before A6's, or deleting A3 would not move A6's risk and the test would
  // show nothing.
  ASSERT_LT(Task("A3").DurationRisk, Task("A6").DurationRisk);
  CRisk& risk = *plan->GetRisk(Task("A6").DurationRisk);
  const int on = risk.m_bRiskOn;
  risk.m_bRiskOn = on != 0 ? 0 : 1;
  plan->AddUndo(std::make_unique<CUndoRiskModify>(*plan, risk));
  // The undone deletion puts A3's risk back at the end of the list, so A6's
  // risk no longer stands where the record found it.
  undo_commands::DeleteTasks(*this, {Index("A3")});
  // Undoes the deletion, the newest step; the second OnUndo below reaches the switched flag.
  plan->OnUndo();
  // Remembered before the second undo, so the last check can tell whether the flag of the wrong
  // risk was inverted.
  const int a3On = plan->GetRisk(Task("A3").DurationRisk)->m_bRiskOn;
  ASSERT_EQ(plan->GetRisk(Task("A3").DurationRisk)->m_strKey, a3Key);
  plan->OnUndo();
  EXPECT_EQ(plan->GetRisk(Task("A6").DurationRisk)->m_bRiskOn, on);
  EXPECT_EQ(plan->GetRisk(Task("A3").DurationRisk)->m_bRiskOn, a3On);
}

TEST_F(UndoPlanTest, ATextRefusedOnReplayIsLostAloneWithItsMessage) {
  auto paste = std::make_unique<CUndoTextPaste>(*plan);
  const std::string a1 = Text("A1", tf::kRemainingDuration);
  paste->AddEdit(std::make_unique<CUndoTextEdit>(*plan, "A1", tf::kRemainingDuration, a1, "9", true));
  // The old text of this edit is one the field refuses, so its undo must fail while that of A1 in
  // the same container succeeds.
  paste->AddEdit(std::make_unique<CUndoTextEdit>(*plan, "A2", tf::kRemainingDuration, "no duration", "9", true));
  // The records only hold texts, so the new values are written here to bring the plan into the
  // state after the paste.
  Write("A1", tf::kRemainingDuration, "9");
  Write("A2", tf::kRemainingDuration, "9");
  plan->AddUndo(std::move(paste));
  const std::size_t messages = context.Prompt().Shown().size();
  plan->OnUndo();
  EXPECT_EQ(Text("A1", tf::kRemainingDuration), a1);
  EXPECT_EQ(Text("A2", tf::kRemainingDuration), "9");
  EXPECT_GT(context.Prompt().Shown().size(), messages);
  // One refused text doesn't cost the whole step, which moves to the redo list as usual.
  EXPECT_EQ(History().GetRedoCount(), 1);
}

TEST_F(UndoPlanTest, AContainerKeepsTheUsersManualAnalysisSetting) {
  undo_commands::Run(*this, "FillDown");
  context.Context().SetTimeAnalysisSuspended(true);
  analyses.count = 0;
  plan->OnUndo();
  // A container may suspend analyses while it replays, but it must end with the setting it found.
  // Simply switching the suspension off would lose the user's choice and run an analysis.
  EXPECT_TRUE(context.Context().IsTimeAnalysisSuspended());
  EXPECT_EQ(analyses.count, 0);
  context.Context().SetTimeAnalysisSuspended(false);
  plan->OnRedo();
  EXPECT_FALSE(context.Context().IsTimeAnalysisSuspended());
  // With the suspension lifted, the redo of the whole container runs a single analysis.
  EXPECT_EQ(analyses.count, 1);
}

}  // namespace
}  // namespace quel
