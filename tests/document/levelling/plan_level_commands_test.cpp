// The Level Resources and Set Data Date commands on a real plan: the
// levelling run as one undo step kept only when it moved something, the
// reset before it, and interim dates turned into actual dates.
#include <gtest/gtest.h>

#include <string>

#include "document/editing/undo/data_date_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/levelling/plan_level_commands.h"
#include "document/levelling/plan_level_model.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_services/data_date/set_data_date.h"
#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "scheduling/analysis/time_analysis.h"
#include "scheduling/levelling/levelling_progress.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// Two tasks of three days that both need the crane.
class LevelResourcesCommandTest : public PlanComponentsTest {
 protected:
  // Sets up the conflict the tests rely on: a supply of one crane against two tasks that each ask
  // for one over the same three days. The closing analysis gives both tasks the same start, as no
  // levelling has run yet. The check on AddResource is an EXPECT because a constructor cannot use
  // the ASSERT macros, which return from the function.
  LevelResourcesCommandTest() {
    EXPECT_TRUE(document->AddResource("CRANE", "Crane", kLoadingNormal, 0.0, -1, false, true, false));
    crane = document->FindResourceById("CRANE");
    CResource& resource = *document->GetResource(crane);
    resource.Level = true;
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = 1.0;
    first = AddTask("A", 3);
    second = AddTask("B", 3);
    AssignCrane(first);
    AssignCrane(second);
    document->RunTimeAnalysis(0, 0);
  }
  // A failed ASSERT leaves only this helper, so the constructor carries on and the test is marked
  // as failed.
  void AssignCrane(int task) {
    CAssignment assignment;
    assignment.Resource = crane;
    assignment.Amount = 1.0;
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(document->InsertAssignment(task, assignment, 0));
  }
  // Accepts the dialog with its settings unchanged and levels without a real progress window. The
  // result says that the command was carried out, not that a task moved: it is also true for a run
  // that changes nothing.
  bool Run() {
    HeadlessLevellingProgress window;
    return RunLevelResources(*document, [](PlanLevelModel& model) {
      model.Ok();
      return true;
    }, &window);
  }
  int UndoCount() const { return document->GetUndoHistory().GetUndoCount(); }

  // The indexes stay at -1 until the constructor has added the resource and the tasks.
  int crane = -1;
  int first = -1;
  int second = -1;
};

TEST_F(LevelResourcesCommandTest, CancelLevelsNothing) {
  // A callback that returns false stands for Cancel. No levelling starts, so no progress window is
  // passed.
  EXPECT_FALSE(RunLevelResources(*document, [](PlanLevelModel&) { return false; }, nullptr));
  EXPECT_EQ(Task(first).Start, Task(second).Start);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(LevelResourcesCommandTest, ARunThatMovesTasksIsOneUndoStep) {
  ASSERT_EQ(Task(first).Start, Task(second).Start);
  ASSERT_TRUE(Run());
  // With one crane the two tasks cannot overlap, so one of them must have been put later.
  EXPECT_NE(Task(first).Start, Task(second).Start);
  ASSERT_EQ(UndoCount(), 1);
  document->OnUndo();
  // A levelled start of 0 means that the task has none. Undo has to clear it as well as restore
  // the dates, or the next analysis could move the task again.
  EXPECT_EQ(Task(first).NudgeDate, 0);
  EXPECT_EQ(Task(second).NudgeDate, 0);
  EXPECT_EQ(Task(first).Start, Task(second).Start);
}

TEST_F(LevelResourcesCommandTest, ARunThatMovesNothingAddsNoUndoRecord) {
  // Two cranes cover the demand of 1 + 1, so levelling has nothing to resolve.
  document->GetResource(crane)->SupplyAmount = 2.0;
  ASSERT_TRUE(Run());
  EXPECT_EQ(Task(first).Start, Task(second).Start);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(LevelResourcesCommandTest, ResetFirstRemovesSplitsAfterTheDataDate) {
  document->Settings().levelling.LevelResetFirst = true;
  const int dataDate = document->PlanInfo().TimeNow;
  // With enough cranes for both tasks there is no conflict, which leaves the reset as the reason
  // for the split to go.
  document->GetResource(crane)->SupplyAmount = 2.0;
  document->InsertTaskSplit(first, Task(first).Start + 1, Task(first).Start + 3);
  document->RunTimeAnalysis(0, 0);
  // Without this check the test would pass even if no split had been made after the data date.
  ASSERT_GT(document->CountSplitsAfter(first, dataDate), 0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(document->CountSplitsAfter(first, dataDate), 0);
}

// All dates are offsets from a base taken from the task's start, and 0 stands for no date. An
// offset of 0 can therefore not be used for a real date.
struct InterimDateCase {
  const char* name;
  int interimStart;
  int interimFinish;
  int dataDate;
  int actualStart;
  int actualFinish;
  bool finished;
};

class InterimDatesTest : public PlanComponentsTest, public ::testing::WithParamInterface<InterimDateCase> {};

TEST_P(InterimDatesTest, InterimDatesBeforeTheDataDateBecomeActual) {
  const InterimDateCase& c = GetParam();
  const int task = AddTask("T", 20);
  const int base = Task(task).Start + 1;
  CTask& record = Task(task);
  // Kept before the conversion, which sets the remaining duration of a finished task to 0 in this
  // same record.
  const int remaining = record.RemainingDuration;
  record.InterimActStart = c.interimStart != 0 ? base + c.interimStart : 0;
  record.InterimActFinish = c.interimFinish != 0 ? base + c.interimFinish : 0;
  ApplyInterimDates(*document, task, base + c.dataDate);
  EXPECT_EQ(record.ActualStart, c.actualStart != 0 ? base + c.actualStart : 0);
  EXPECT_EQ(record.ActualFinish, c.actualFinish != 0 ? base + c.actualFinish : 0);
  EXPECT_EQ(record.RemainingDuration, c.finished ? 0 : remaining);
}

// The interim dates 10 and 20 are tried with the data date between them, after both and before
// both. At 15 only the start becomes actual and the remaining duration is kept; at 25 both do and
// nothing remains; at 5 neither does. An interim finish without an interim start is not converted,
// even with the data date past it.
INSTANTIATE_TEST_SUITE_P(Cases, InterimDatesTest,
                         ::testing::Values(InterimDateCase{"StartedOnly", 10, 20, 15, 10, 0, false},
                                           InterimDateCase{"Finished", 10, 20, 25, 10, 20, true},
                                           InterimDateCase{"NotReached", 10, 20, 5, 0, 0, false},
                                           InterimDateCase{"FinishWithoutStart", 0, 20, 25, 0, 0, false}),
                         [](const ::testing::TestParamInfo<InterimDateCase>& param) { return param.param.name; });

// Counts the plan's full time analyses.
class DataDateAnalysisCount final : public ITimeAnalysisEvents {
 public:
  void BeforeTimeAnalysis() override {}
  // Counts on completion, so an analysis that starts but does not finish is not included.
  void AfterTimeAnalysis() override { ++count; }
  void BeforeRiskIteration(int) override {}
  int count = 0;
};

class SetDataDateCommandTest : public PlanComponentsTest {
 protected:
  // Enters the date as text in the plan's own format, the way the dialog receives it. Automatic
  // progress is switched off so that progress on the tasks comes from their interim dates alone.
  bool MoveDataDate(int date) {
    return RunSetDataDate(*document, [&](CTimeNow& dialog) {
      dialog.SetUseAutoProgress(false);
      return dialog.OnOk(document->FormatDate(date, false));
    });
  }
};

TEST_F(SetDataDateCommandTest, OkMovesTheDataDateAndAppliesInterimDates) {
  const int task = AddTask("T", 20);
  document->RunTimeAnalysis(0, 0);
  const int start = Task(task).Start;
  Task(task).InterimActStart = start + 2;
  // The new data date lies after the interim start at start + 2, so that start becomes actual.
  // There is no interim finish, so the actual finish must stay 0.
  const int newDate = start + 5;
  ASSERT_TRUE(RunSetDataDate(*document, [&](CTimeNow& dialog) {
    dialog.SetUseAutoProgress(false);
    return dialog.OnOk(document->FormatDate(newDate, false));
  }));
  EXPECT_EQ(Task(task).ActualStart, start + 2);
  EXPECT_EQ(Task(task).ActualFinish, 0);
}

TEST_F(SetDataDateCommandTest, UndoPutsBackTheDateAndTheInterimValuesWithOneAnalysis) {
  const int task = AddTask("T", 20);
  document->RunTimeAnalysis(0, 0);
  const int start = Task(task).Start;
  Task(task).InterimActStart = start + 2;
  Task(task).InterimActFinish = start + 4;
  Task(task).InterimRemainingDuration = 7;
  // The values to compare with after the undo must be read before the move, which changes both of
  // them.
  const int remaining = Task(task).RemainingDuration;
  const int before = document->PlanInfo().TimeNow;
  // Start + 6 is past both interim dates, so the task is finished by the move and Undo has a
  // remaining duration to put back.
  ASSERT_TRUE(MoveDataDate(start + 6));
  ASSERT_EQ(Task(task).ActualFinish, start + 4);
  ASSERT_EQ(document->GetUndoHistory().GetUndoCount(), 1);
  DataDateAnalysisCount analyses;
  // The counter is attached only after the move, so the analyses run by the command itself are not
  // counted.
  document->GetTimeAnalysis().SetEvents(&analyses);
  // Analysis must not be suspended here, or the undo could not show that it runs exactly one for
  // the date and the task values together.
  document->Context().SetTimeAnalysisSuspended(false);
  document->OnUndo();
  EXPECT_EQ(analyses.count, 1);
  EXPECT_EQ(document->PlanInfo().TimeNow, before);
  EXPECT_EQ(Task(task).ActualStart, 0);
  EXPECT_EQ(Task(task).ActualFinish, 0);
  EXPECT_EQ(Task(task).RemainingDuration, remaining);
  // The interim values must return too, including the interim remaining duration, so that the same
  // move can be made again.
  EXPECT_EQ(Task(task).InterimActStart, start + 2);
  EXPECT_EQ(Task(task).InterimActFinish, start + 4);
  EXPECT_EQ(Task(task).InterimRemainingDuration, 7);
  document->OnRedo();
  EXPECT_EQ(document->PlanInfo().TimeNow, start + 6);
  EXPECT_EQ(Task(task).ActualFinish, start + 4);
  EXPECT_EQ(Task(task).RemainingDuration, 0);
  // The counter is a local of this test while the plan belongs to the fixture, so the pointer is
  // cleared before the counter goes out of scope.
  document->GetTimeAnalysis().SetEvents(nullptr);
}

TEST_F(SetDataDateCommandTest, TheSameDateWithoutConversionsLeavesNoStep) {
  AddTask("T", 20);
  // The command still succeeds, but with the date unchanged and no interim dates to convert there
  // is nothing to undo.
  ASSERT_TRUE(MoveDataDate(document->PlanInfo().TimeNow));
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(SetDataDateCommandTest, ProgressRecordsHoldTheAnalysisOffAndKeepManualMode) {
  const int task = AddTask("T", 4);
  document->RunTimeAnalysis(0, 0);
  // Three days into a task of four, which matches the progress entered below: started, with one
  // day remaining.
  const int dataDate = Task(task).Start + 3 * document->SubUnitsPerDay();
  SetPlanDataDate(*document, dataDate);
  // The record is built before the edits to hold the old values, and SaveAfterState follows them
  // to hold the new ones. In another order Undo or Redo would put back the wrong state.
  CUndoProgressTasks record(*document, task);
  Task(task).ActualStart = Task(task).Start;
  Task(task).RemainingDuration = document->SubUnitsPerDay();
  record.SaveAfterState();
  DataDateAnalysisCount analyses;
  document->GetTimeAnalysis().SetEvents(&analyses);
  // Each pass ends with Redo, so the second mode starts from the same state as the first. The
  // record must leave the suspended setting as it found it, whether it was on or off.
  for (const bool manual : {false, true}) {
    SCOPED_TRACE(manual);
    document->Context().SetTimeAnalysisSuspended(manual);
    record.Undo();
    EXPECT_EQ(Task(task).ActualStart, 0);
    EXPECT_EQ(Task(task).RemainingDuration, 4 * document->SubUnitsPerDay());
    record.Redo();
    EXPECT_NE(Task(task).ActualStart, 0);
    EXPECT_EQ(Task(task).RemainingDuration, document->SubUnitsPerDay());
    EXPECT_EQ(document->Context().IsTimeAnalysisSuspended(), manual);
  }
  // Neither mode runs an analysis, not even the one where analysis is allowed: the record restores
  // values and leaves the calculation to others.
  EXPECT_EQ(analyses.count, 0);
  document->GetTimeAnalysis().SetEvents(nullptr);
}

TEST_F(SetDataDateCommandTest, CancelChangesNothing) {
  const int task = AddTask("T", 20);
  // An interim start is set so that a cancelled command would have something to convert if it went
  // ahead.
  Task(task).InterimActStart = Task(task).Start + 2;
  const int before = document->PlanInfo().TimeNow;
  EXPECT_FALSE(RunSetDataDate(*document, [](CTimeNow&) { return false; }));
  EXPECT_EQ(document->PlanInfo().TimeNow, before);
  EXPECT_EQ(Task(task).ActualStart, 0);
}

}  // namespace

}  // namespace quel
