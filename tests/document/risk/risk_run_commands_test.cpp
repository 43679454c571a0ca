// The plan commands that start a run: the run dialog's values in and out
// of the plan, Analyze's checks on the plan's counts, the run with what
// follows it, and the test run that leaves the plan's modified state alone.
#include <gtest/gtest.h>

#include "core/app/application_events.h"
#include "document/risk/risk_command_rules.h"
#include "document/risk/risk_run_commands.h"
#include "platform/commands/command_state.h"
#include "risk/string_ids.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

// Counts the events and records whether the plan still counted as running when the event arrived,
// which can't be seen once the command has returned.
class AfterAnalysisListener final : public IApplicationEvents {
 public:
  void PlanAfterRiskAnalysis(CBrenmoDoc* plan) override {
    ++raised;
    runningWhenRaised = plan != nullptr && plan->IsRiskRunning();
  }
  int raised = 0;
  // Starts as true, so that a false afterwards can only come from an event that was raised.
  bool runningWhenRaised = true;
};

class RiskRunCommandsTest : public RiskRunFixture {};

TEST_F(RiskRunCommandsTest, DialogValuesComeFromThePlanAndTheDialogsOwnGoBack) {
  // A reference into the plan, so the checks after the store read the plan's own values.
  PlanRiskSettings& risk = doc->Settings().risk;
  risk.m_nRiskIterations = 250;
  risk.m_bRiskRedrawEachIter = false;
  risk.m_eRiskViewType = 2;
  risk.m_bSaveResInfo = false;
  RiskRunDialogValues values = LoadRiskRunDialogValues(*doc);
  EXPECT_EQ(values.iterations, 250);
  EXPECT_FALSE(values.stepThrough);
  EXPECT_EQ(values.viewType, 2);
  EXPECT_FALSE(values.saveResourceData);
  EXPECT_EQ(GetLastRiskAnalysisText(*doc), "risk analysis has not been run yet");

  values.iterations = 300;
  values.saveResourceData = true;  // copied back only after Analyze
  values.showAfter = false;
  StoreRiskRunDialogValues(*doc, values);
  // The iteration count and the show-after choice go back to the plan at once, while the resource
  // data choice stays as it was.
  EXPECT_EQ(risk.m_nRiskIterations, 300);
  EXPECT_FALSE(risk.m_bShowRiskViewAfterAnalysis);
  EXPECT_FALSE(risk.m_bSaveResInfo);
}

TEST_F(RiskRunCommandsTest, AnalyzeMendsTheCollectionPeriodAndChecksThePlansLimit) {
  doc->Settings().risk.m_nPCFCollPeriod = 42;
  // Enough tasks to bring the limit below a million iterations.
  for (int i = 0; i < 120; ++i) Add("T" + std::to_string(i), 5);
  RiskRunDialogValues values = LoadRiskRunDialogValues(*doc);
  values.iterations = 100;
  EXPECT_FALSE(AnalyzeRiskRunDialog(*doc, values).Refused());
  // Analyze accepts the dialog and also writes to the plan: the period of 42 set above has become
  // 1.
  EXPECT_EQ(doc->Settings().risk.m_nPCFCollPeriod, 1);

  // The limit is worked out from the plan's task and resource counts and the dialog's resource
  // data choice, so it is computed here rather than written as a number.
  const int limit =
      RiskIterationLimit(doc->GetTaskCount(), doc->GetRecords().GetResourceCount(), values.saveResourceData, false);
  values.saveNpvAndIrr = false;
  // One above the limit is the smallest count that must be refused.
  values.iterations = limit + 1;
  const RiskRunDialogRefusal refusal = AnalyzeRiskRunDialog(*doc, values);
  EXPECT_EQ(refusal.message, kStrTooManyIterations);
  // The message names the limit in brackets, so the user can see which count would do.
  EXPECT_NE(refusal.text.find("(" + std::to_string(limit) + ")"), std::string::npos);
}

TEST_F(RiskRunCommandsTest, TheRunClearsItsFlagAndRaisesTheAfterAnalysisEvent) {
  BuildSeries(3);
  AfterAnalysisListener listener;
  // Startup is marked complete and the listener joined before the run, so that the event can reach
  // it.
  context.Context().events.SetStartupComplete(true);
  context.Context().events.Join(listener);
  RiskRunDialogValues values = LoadRiskRunDialogValues(*doc);
  values.iterations = 20;
  values.saveNpvAndIrr = true;
  StoreRiskRunDialogValues(*doc, values);
  EXPECT_TRUE(RunRiskAnalysisCommand(*doc, values));
  // The listener is a local object, so it leaves before the test ends. Nothing between Join and
  // here is an ASSERT, which could return early and skip this call.
  context.Context().events.Leave(listener);
  EXPECT_FALSE(doc->IsRiskRunning());
  EXPECT_TRUE(doc->Settings().risk.m_bGenerateNPVRiskInfo);
  EXPECT_EQ(listener.raised, 1);
  EXPECT_FALSE(listener.runningWhenRaised);
  EXPECT_EQ(StoredIterations(), 20);
  EXPECT_FALSE(host.detailsUpdatedAfter.empty());
  // 0 is the window to show after the run. Once showing is switched off, the answer is -1 for no
  // window.
  EXPECT_EQ(RiskWindowAfterRun(*doc), 0);
  doc->Settings().risk.m_bShowRiskViewAfterAnalysis = false;
  EXPECT_EQ(RiskWindowAfterRun(*doc), -1);
}

TEST_F(RiskRunCommandsTest, ATestRunKeepsThePlansModifiedState) {
  BuildSeries(2);
  // Both states are tried because a run that simply cleared or set the flag would pass with one of
  // them.
  for (const bool modified : {false, true}) {
    doc->SetModifiedFlag(modified);
    RiskTestRunValues values = LoadRiskTestRunValues(*doc);
    EXPECT_TRUE(values.useMostLikely);
    EXPECT_EQ(values.percentile, 50);
    values.useMostLikely = true;
    values.percentile = 0;
    values.threshold = 40;
    RunRiskTestRunCommand(*doc, values);
    EXPECT_EQ(doc->IsModified(), modified);
    EXPECT_FALSE(doc->IsRiskRunning());
    EXPECT_EQ(doc->GetRiskRunState().testRunPercentile, 0);
    EXPECT_EQ(doc->GetRiskRunState().testRunThreshold, 40);
    // A stored percentile of 0 reads back as 0 with most likely chosen, and is not replaced by the
    // 50 of a new plan.
    const RiskTestRunValues reopened = LoadRiskTestRunValues(*doc);
    EXPECT_TRUE(reopened.useMostLikely);
    EXPECT_EQ(reopened.percentile, 0);
    // Puts the state back for the second pass, whose first checks expect 50 with most likely
    // chosen: -50 reads back as exactly that.
    doc->GetRiskRunState().testRunPercentile = -50;
  }
}

TEST_F(RiskRunCommandsTest, ConvergenceSettingsRoundTrip) {
  RiskConvergenceValues values = LoadRiskConvergenceValues(*doc);
  EXPECT_EQ(values.method, 3);
  // One value of each kind is changed, in different slots of the two arrays, so a mix-up of
  // tolerances and iteration counts would show.
  values.method = 1;
  values.tolerance[1] = 2.5;
  values.iterations[0] = 40;
  doc->SetModifiedFlag(false);
  StoreRiskConvergenceValues(*doc, values);
  // A stored change belongs to the plan even if the dialog around it is
  // cancelled: closing the plan asks to save it.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->Settings().risk.m_nConvergeMethod, 1);
  EXPECT_EQ(doc->Settings().risk.m_dRiskConvergenceTol[1], 2.5);
  EXPECT_EQ(doc->Settings().risk.m_nRiskConvergenceIncs[0], 40);
  // Storing the same values again must leave the flag clear, so the store compares before it marks
  // the plan.
  doc->SetModifiedFlag(false);
  StoreRiskConvergenceValues(*doc, values);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(RiskRunCommandsTest, DuringARunOnlyTheOptionsStayEnabled) {
  struct Case {
    bool running;
    bool editing;
    bool run;
    bool testRun;
    bool options;
  };
  // The four combinations of running and editing. Run and test run need both to be false, while
  // the options need only that nothing is being edited.
  for (const Case c : {Case{false, false, true, true, true}, Case{true, false, false, false, true},
                       Case{false, true, false, false, false}, Case{true, true, false, false, false}}) {
    doc->SetRiskRunning(c.running);
    // The states are made anew in each pass, so an enabled flag from the previous case cannot
    // carry over.
    CommandState run(33215, c.editing);
    CommandState testRun(33285, c.editing);
    CommandState options(35963, c.editing);
    UpdateRiskInputCommand(*doc, run);
    UpdateRiskInputCommand(*doc, testRun);
    // This update gets no plan, so a run in progress cannot influence the options command.
    UpdateWhenNotEditingCommand(options);
    EXPECT_EQ(run.enabled, c.run) << c.running << c.editing;
    EXPECT_EQ(testRun.enabled, c.testRun) << c.running << c.editing;
    EXPECT_EQ(options.enabled, c.options) << c.running << c.editing;
  }
  // The last case leaves the plan marked as running, so the flag is cleared before the fixture is
  // taken down.
  doc->SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
