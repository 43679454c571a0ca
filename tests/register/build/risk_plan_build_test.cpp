// A whole build: its messages, what it leaves in the source plan and the
// application, and a risk analysis of the built plan.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "risk/inputs/plan_risk_list.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/window/risk_register_dlg.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

using RiskPlanBuildTest = ImpactedPlanTest;

// R1 has impacts on missing tasks only, so it appears in both messages. R2 still reaches A through
// one of its two impacts, so it is named only for X3 and keeps its risk task.
TEST_F(RiskPlanBuildTest, RisksOnMissingTasksAreReportedAndKeptInTheBuiltPlan) {
  AddTask("A", 5);
  CQualitativeRisk& lost = AddRisk("R1", kRiskThreat, 50.0);
  AddImpact(lost, "X1", kShapeTriangle, 1, 2, 3);
  AddImpact(lost, "X2", kShapeTriangle, 1, 2, 3);
  CQualitativeRisk& half = AddRisk("R2", kRiskThreat, 50.0);
  AddImpact(half, "A", kShapeTriangle, 1, 2, 3);
  AddImpact(half, "X3", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  const std::string unmapped =
      "The following risks will not impact the schedule because they were not mapped to any tasks.\n\nR1 - Risk R1\r\n";
  const std::string missing =
      "Some risks were mapped to tasks that do not exist in the schedule.\n\n"
      "Missing Task (X1) on Risk(R1)\r\nMissing Task (X2) on Risk(R1)\r\nMissing Task (X3) on Risk(R2)\r\n";
  // Two messages for three missing tasks: the build gathers the lines and shows each kind once,
  // the unmapped risks first.
  ASSERT_EQ(Prompt().Shown().size(), 2u);
  EXPECT_EQ(Prompt().Shown()[0].text, unmapped);
  EXPECT_EQ(Prompt().Shown()[1].text, missing);
  auto built = OpenBuilt();
  ASSERT_NE(built, nullptr);
  // The built plan stores the very texts that were shown, line ends included, so a change of
  // wording alters the plan's data as well.
  EXPECT_EQ(built->GetPlanTexts().GetPlanData("RISK_ERRORS"), unmapped);
  EXPECT_EQ(built->GetPlanTexts().GetPlanData("RISK_WARNINGS"), missing);
  EXPECT_GE(Index(*built, "A:R2"), 0);
}

TEST_F(RiskPlanBuildTest, TheSourcePlanKeepsEverythingButItsRegisterTexts) {
  AddTask("P", 5);
  AddTask("A", 10);
  LinkTasks("P", "A", kLinkFinishToStart);
  AddImpact(AddRisk("R1", kRiskThreat, 40.0), "A", kShapeTriangle, 2, 4, 8);
  AddImpact(AddRisk("O1", kRiskOpportunity, 40.0), "P", kShapeTriangle, 2, 4, 8);
  // Saved before the copies are taken, so that the path checked at the end is set and the plan
  // compared is the saved one.
  ASSERT_TRUE(Doc().OnSaveDocument(sourcePath_));
  std::vector<CTask> tasks;
  // Copies the tasks by value. Pointers would compare the plan with itself after the build and
  // could not fail.
  for (int i = 0; i < Doc().GetTaskCount(); ++i) tasks.push_back(*Doc().GetTask(i));
  const int links = Doc().GetRecords().GetLinkCount();
  const int risks = Doc().GetRiskList().GetCount();
  ASSERT_TRUE(Build());
  ASSERT_EQ(Doc().GetTaskCount(), static_cast<int>(tasks.size()));
  for (int i = 0; i < Doc().GetTaskCount(); ++i) EXPECT_TRUE(Doc().GetTask(i)->Equals(tasks[static_cast<std::size_t>(i)])) << i;
  EXPECT_EQ(Doc().GetRecords().GetLinkCount(), links);
  EXPECT_EQ(Doc().GetRiskList().GetCount(), risks);
  EXPECT_EQ(Doc().GetPathName(), sourcePath_);
  // This entry marks a built plan and names its source. It must not turn up in the source itself.
  EXPECT_EQ(Doc().GetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", ""), "");
  // BUILTPLANS is the one thing expected to change: it remembers which plans were chosen, with key
  // 1 for the post-mitigated one.
  EXPECT_EQ(Doc().GetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "1", ""), "YES");
}

TEST_F(RiskPlanBuildTest, ASavedPlanWhoseRememberedChoicesChangedAsksToBeSavedAndAnUnchangedOneDoesNot) {
  AddTask("A", 10);
  AddImpact(AddRisk("R1", kRiskThreat, 40.0), "A", kShapeTriangle, 2, 4, 8);
  AddImpact(AddRisk("R2", kRiskThreat, 40.0), "A", kShapeTriangle, 2, 4, 8);
  ASSERT_TRUE(Doc().OnSaveDocument(sourcePath_));
  ASSERT_FALSE(Doc().IsModified());
  ASSERT_TRUE(Build());
  // The first build stores its choices in a plan that was just saved, so the plan must ask to be
  // saved again.
  EXPECT_TRUE(Doc().IsModified()) << "closing the plan would lose BUILTPLANS and the risks left out";

  ASSERT_TRUE(Doc().OnSaveDocument(sourcePath_));
  ASSERT_FALSE(Doc().IsModified());
  // The choices are now stored already, so a build that wrote them regardless of their value would
  // set the flag and fail the next check.
  ASSERT_TRUE(Build());
  EXPECT_FALSE(Doc().IsModified()) << "the same choices again change nothing in the plan";
}

// How a build ends; the settings come back either way.
enum class BuildEnding { normal, failing };

// Throws when the build asks for the built plan to be opened, so the exception travels out through
// BuildImpactedRiskPlans and everything changed for the build has to be put back on the way.
class ThrowingBuildHost final : public IRiskPlanBuildHost {
 public:
  CBrenmoDoc* OpenBuiltPlan(const std::filesystem::path&) override { throw std::runtime_error("no window"); }
  std::vector<CBrenmoDoc*> OpenPlans() override { return {}; }
  void ClosePlanUnsaved(CBrenmoDoc&) override {}
};

class RiskPlanSettingsTest : public ImpactedPlanTest, public ::testing::WithParamInterface<BuildEnding> {};

// The settings get known values first and are compared with the same values afterwards, for a
// build that returns and for one that throws.
TEST_P(RiskPlanSettingsTest, TheApplicationSettingsComeBackHoweverTheBuildEnds) {
  ApplicationContext& context = Doc().Context();
  context.options.analysis = false;
  context.options.autoSave = 1;
  context.GetProfile()->WriteProfileInt("Macro", "Security", 0);
  Doc().PlanInfo().ShowNotesOnOpen = true;
  AddTask("A", 5);
  ASSERT_TRUE(Doc().DoSave(sourcePath_, true));
  // Fills the selections itself and calls the build directly, because the failing case needs a
  // host of its own.
  selections_.Fill(Doc(), Risks(), RegisterRiskPlanNames(), 0, context.GetProfile());
  if (GetParam() == BuildEnding::failing) {
    ThrowingBuildHost throwing;
    // The exception must reach the caller. A build that swallowed it and returned false would fail
    // here even with the settings restored.
    EXPECT_THROW(BuildImpactedRiskPlans({Doc(), selections_, options_, userFields_}, throwing), std::runtime_error);
  } else {
    ASSERT_TRUE(BuildImpactedRiskPlans({Doc(), selections_, options_, userFields_}, host_));
    // The option is also checked in the built plan, so it must hold the source's value and not one
    // used during the build.
    EXPECT_TRUE(host_.opened.at(0)->PlanInfo().ShowNotesOnOpen);
  }
  EXPECT_FALSE(context.options.analysis);
  // A suspension left behind would outlast this build, since the state belongs to the application
  // context and not to the plan.
  EXPECT_FALSE(context.IsTimeAnalysisSuspended());
  EXPECT_EQ(context.options.autoSave, 1);
  EXPECT_EQ(context.GetProfile()->GetProfileInt("Macro", "Security", -1), 0);
  EXPECT_TRUE(Doc().PlanInfo().ShowNotesOnOpen);
}

INSTANTIATE_TEST_SUITE_P(Endings, RiskPlanSettingsTest, ::testing::Values(BuildEnding::normal, BuildEnding::failing),
                         [](const ::testing::TestParamInfo<BuildEnding>& param) {
                           return std::string(param.param == BuildEnding::normal ? "Normal" : "Failing");
                         });

// The source's last analysis wrote its tasks' risk figures; the built plan,
// never analysed, shows none of them as its own, while the source keeps its
// figures and its results stay current.
TEST_F(RiskPlanBuildTest, TheBuiltPlanDoesNotShowTheSourcesRiskFiguresAsItsOwn) {
  AddTask("A", 10);
  AddTask("B", 10);
  LinkTasks("A", "B", kLinkFinishToStart);
  AddImpact(AddRisk("R1", kRiskThreat, 40.0), "A", kShapeTriangle, 2, 4, 8);
  ASSERT_TRUE(Doc().DoSave(sourcePath_, true));
  // The risk is added after the save, so the analysis has a duration risk on A to sample. Any
  // index from 0 up means that it was added.
  ASSERT_GE(Doc().AddQuickTaskRisk(Index(Doc(), "A")), 0);
  int iterations = 20;
  ASSERT_TRUE(Doc().RunRiskAnalysis(&iterations, false, false));
  Doc().SetRiskRunning(false);
  // These two figures are set by hand so that they are certainly not zero. Otherwise the zeros
  // expected in the built plan would prove nothing.
  for (CTask* task : {Doc().GetTask(Index(Doc(), "A")), Doc().GetTask(Index(Doc(), "B"))}) {
    task->CostSensitivity = 0.5;
    task->ScheduleSensitivityIndex = 0.25;
  }
  // A and B form a single chain, so A lies on the critical path in every iteration and its index
  // is 100. This also proves that the analysis wrote its figures before the build starts.
  ASSERT_DOUBLE_EQ(Task(Doc(), "A").CriticalityIndex, 100.0);
  ASSERT_TRUE(Build({true, false}));

  CBrenmoDoc& built = *host_.opened.at(0);
  std::string status;
  EXPECT_FALSE(built.CheckRiskResults(status)) << "the built plan has no analysis of its own";
  // Goes over all rows, since the summary, the base task and the risk task made from A could each
  // have taken over figures from it.
  for (int t = 0; t < built.GetTaskCount(); ++t) {
    const CTask& task = *built.GetTask(t);
    EXPECT_EQ(task.CriticalityIndex, 0.0) << task.ID;
    EXPECT_EQ(task.PercentageTaskExisted, 0.0) << task.ID;
    EXPECT_EQ(task.MeanDuration, 0.0) << task.ID;
    EXPECT_EQ(task.MeanFinish, 0) << task.ID;
    EXPECT_EQ(task.CostSensitivity, 0.0) << task.ID;
    EXPECT_EQ(task.ScheduleSensitivityIndex, 0.0) << task.ID;
  }
  EXPECT_DOUBLE_EQ(Task(Doc(), "A").CriticalityIndex, 100.0);
  EXPECT_DOUBLE_EQ(Task(Doc(), "B").CostSensitivity, 0.5);
  // The source's results must still count as current, so building may not touch anything that
  // makes them out of date. The status text explains a failure.
  EXPECT_TRUE(Doc().CheckRiskResults(status)) << status;
}

TEST_F(RiskPlanBuildTest, ARiskAnalysisOfTheBuiltPlanSamplesTheRiskTasksByTheirProbabilities) {
  AddTask("A", 10);
  AddTask("B", 10);
  LinkTasks("A", "B", kLinkFinishToStart);
  AddImpact(AddRisk("R1", kRiskThreat, 40.0), "A", kShapeTriangle, 2, 4, 8);
  AddImpact(AddRisk("R2", kRiskThreat, 20.0), "B", kShapeSingleValue, 3, 3, 3);
  AddImpact(AddRisk("O1", kRiskOpportunity, 70.0), "B", kShapeTriangle, 1, 2, 3);
  ASSERT_TRUE(Build({true, false}));
  CBrenmoDoc& plan = *host_.opened.at(0);
  // Handed over by address and read again for the tolerance below, so the tolerance follows the
  // number held after the run.
  int iterations = 500;
  ASSERT_TRUE(plan.RunRiskAnalysis(&iterations, false, false));
  plan.SetRiskRunning(false);
  const struct {
    const char* id;
    double probability;
  } expected[] = {{"A:R1", 0.4}, {"B:R2", 0.2}, {"B:O1", 0.7}};
  // The shares are in percent, the probabilities from 0 to 1, hence the factors of 100.
  for (const auto& task : expected) {
    // 99.9 % of a binomial count of 500 draws lies within 3.29 deviations.
    const double deviation = std::sqrt(task.probability * (1.0 - task.probability) / iterations) * 100.0;
    // For A:R1 the deviation is sqrt(0.4 * 0.6 / 500) * 100 = 2.19, so anything within 7.2 of 40
    // passes. For B:R2 it is 1.79 and the margin 5.9 around 20. Fewer iterations widen the margin
    // by themselves.
    EXPECT_NEAR(Task(plan, task.id).PercentageTaskExisted, task.probability * 100.0, 3.29 * deviation) << task.id;
  }
  // The base task carries the planned work and takes no part in the draw, so it exists in every
  // iteration and no tolerance is needed.
  EXPECT_DOUBLE_EQ(Task(plan, "A: B").PercentageTaskExisted, 100.0);
}

}  // namespace
}  // namespace quel
