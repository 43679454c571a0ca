// The plan's sensitivity settings: stored with the figures marked out of
// date, the register plan's keys in their order, the options dialog's copy,
// and the dialogs' rules of measured parts and task sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/risk/risk_options.h"
#include "document/risk/sensitivity_settings.h"
#include "document/string_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "risk/run/monte_carlo_state.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

// Checks settings kept in a plan and the rules that turn a reference task's type into the choices
// offered. The fixture tests each work on a document of their own: they store settings, load them
// back, and also look at the raw fields or keys behind them, so that a store and a load that agree
// on a wrong place still fail. The rule tests need no document, since their results follow from
// the type alone.
class SensitivitySettingsTest : public RiskRunFixture {};

// The two task names differ, so a store or a load that alone mixed up duration and cost would not
// give back equal settings.
TaskSensitivitySettings SampleSensitivity() {
  TaskSensitivitySettings settings;
  settings.durationMethod = 1;
  settings.costMethod = 1;
  settings.durationTask = "T2";
  settings.costTask = "T1";
  settings.measure = 2;
  settings.durationScope = 1;
  settings.costScope = 1;
  return settings;
}

TEST_F(SensitivitySettingsTest, StoringTheSevenValuesMarksBothFiguresOutOfDate) {
  // Both flags are raised first; otherwise the checks that they are down could pass on flags that
  // were never set.
  doc->GetRiskRunState().durationSensitivityComputed = true;
  doc->GetRiskRunState().costSensitivityComputed = true;
  const TaskSensitivitySettings settings = SampleSensitivity();
  StoreTaskSensitivitySettings(*doc, settings);
  EXPECT_EQ(LoadTaskSensitivitySettings(*doc), settings);
  EXPECT_EQ(doc->Settings().risk.m_nCrucDurMethod, 1);
  EXPECT_EQ(doc->Settings().risk.m_eSensCalcRefValue, 2);
  EXPECT_FALSE(doc->GetRiskRunState().durationSensitivityComputed);
  EXPECT_FALSE(doc->GetRiskRunState().costSensitivityComputed);
}

TEST_F(SensitivitySettingsTest, TheRegisterPlansSettingsAreWrittenWithBothFiguresOutOfDate) {
  // A plan in which nothing was stored yet loads as default settings.
  EXPECT_EQ(LoadRiskSensitivitySettings(*doc), RiskSensitivitySettings{});
  RiskSensitivitySettings settings;
  settings.durationTask = "T2";
  settings.costTask = "T1";
  settings.measure = 0;
  StoreRiskSensitivitySettings(*doc, settings);
  EXPECT_EQ(LoadRiskSensitivitySettings(*doc), settings);
  // The values are compared as text, so measure 0 is found as "0" under StartDurFin. The
  // out-of-date marks are keys here too, not the run state's flags.
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "DurTask", ""), "T2");
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "CostTask", ""), "T1");
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "RiskDurSensitivityUTD", ""), "0");
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "RiskCostSensitivityUTD", ""), "0");
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "StartDurFin", ""), "0");
}

TEST_F(SensitivitySettingsTest, TheOptionsCopyCarriesTheSettingsUntilOk) {
  RiskOptionsValues values = LoadRiskOptions(doc.get(), &context.GetProfile());
  const TaskSensitivitySettings before = LoadTaskSensitivitySettings(*doc);
  EXPECT_EQ(SensitivitySettingsOf(values), before);
  SetSensitivitySettings(values, SampleSensitivity());
  EXPECT_EQ(LoadTaskSensitivitySettings(*doc), before);
  // Raised after the copy was edited and just before it is applied, so only the applying can have
  // lowered it.
  doc->GetRiskRunState().durationSensitivityComputed = true;
  ASSERT_FALSE(ApplyRiskOptions(*doc, values, &context.GetProfile()).Refused());
  EXPECT_EQ(LoadTaskSensitivitySettings(*doc), SampleSensitivity());
  EXPECT_FALSE(doc->GetRiskRunState().durationSensitivityComputed);
  // OK again with the same settings leaves the figures as they are.
  doc->GetRiskRunState().durationSensitivityComputed = true;
  // The values were not reloaded and now equal what the document holds. An apply that lowered the
  // flag without comparing the settings would fail here.
  ASSERT_FALSE(ApplyRiskOptions(*doc, values, &context.GetProfile()).Refused());
  EXPECT_TRUE(doc->GetRiskRunState().durationSensitivityComputed);
}

// The three flags stand for enabled[0], [1] and [2] in that order. The name becomes part of the
// test's name, so it must be unique and hold only letters and digits.
struct MeasureCase {
  const char* name;
  int taskType;
  bool start, duration, finish;
  int ticked;
};

class SensitivityMeasureRules : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(SensitivityMeasureRules, TheReferenceTaskDecidesThePartsOffered) {
  const MeasureCase& c = GetParam();
  const SensitivityMeasureChoice choice = DurationReferenceRules(c.taskType);
  EXPECT_EQ(choice.enabled[0], c.start);
  EXPECT_EQ(choice.enabled[1], c.duration);
  EXPECT_EQ(choice.enabled[2], c.finish);
  EXPECT_EQ(choice.ticked, c.ticked);
}

// In every row the ticked part is one of those offered: a milestone offers no duration, so 0 is
// ticked, while without a reference task duration is the only part left, so 1 is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SensitivityMeasureRules,
    ::testing::Values(MeasureCase{"EntirePlan", kNoSensitivityReference, false, true, false, 1},
                      MeasureCase{"Normal", kTaskNormal, true, true, true, 2},
                      MeasureCase{"StartMilestone", kTaskStartMilestone, true, false, true, 0},
                      MeasureCase{"FinishMilestone", kTaskFinishMilestone, true, false, true, 0},
                      MeasureCase{"Summary", kTaskSummary, true, true, true, 1}),
    [](const ::testing::TestParamInfo<MeasureCase>& param) { return std::string(param.param.name); });

TEST(SensitivityTaskSetsRule, EachReferenceKindOffersItsSets) {
  // Keeps the scopes in list order, so the comparisons below fix the order as well as the members.
  const auto scopes = [](int type) {
    std::vector<int> out;
    for (const SensitivityTaskSet& set : SensitivityTaskSets(type)) out.push_back(set.scope);
    return out;
  };
  EXPECT_EQ(scopes(kNoSensitivityReference), (std::vector<int>{0}));
  EXPECT_EQ(scopes(kTaskSummary), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(scopes(kTaskNormal), (std::vector<int>{1, 0}));
  EXPECT_EQ(SensitivityTaskSets(kNoSensitivityReference)[0].text, LoadResString(kStrAllTasks));
  EXPECT_EQ(SensitivityTaskSets(kTaskSummary)[0].text, "Child tasks only");
  // A kept scope stays selected; one the list lacks falls back to the top.
  EXPECT_EQ(SensitivityTaskSetIndex(SensitivityTaskSets(kTaskSummary), 1), 1);
  // The result is a position in the list, not a scope: the normal task's list is {1, 0}, scope 2
  // is not in it, and position 0 selects scope 1.
  EXPECT_EQ(SensitivityTaskSetIndex(SensitivityTaskSets(kTaskNormal), 2), 0);
}

}  // namespace
}  // namespace quel
