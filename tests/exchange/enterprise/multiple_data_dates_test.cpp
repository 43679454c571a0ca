// "Multiple data dates" after several projects with different data dates:
// the activities it lists, auto progress and re-scheduling, the duration
// risks it shrinks, and both importers that show it (the enterprise import
// through the real bridge, the XER import of the file that filled the
// database).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/string_ids.h"
#include "exchange/framework/multiple_data_dates.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

constexpr int kStartDateField = 2;
constexpr int kFinishDateField = 3;

class MultipleDataDatesTest : public testing::EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  std::string XerFixture() const override { return "tests/data/xer/resources_and_data_dates.xer"; }

  // `answers`: the dialog's, after the login's.
  CBrenmoDoc* ImportProjects(const std::string& ids, const std::vector<ChoicePromptAnswer>& answers = {}) {
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, ids);
    for (const ChoicePromptAnswer& answer : answers) prompt_->ScriptChoice(answer);
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  // The file as an XER import of all its projects; the dialog's answer is
  // whatever the prompt scripts after the import's own choices.
  CBrenmoDoc* ImportAsXer(const std::vector<ChoicePromptAnswer>& answers = {}) {
    ChoicePromptAnswer options;
    options.result = kChoicePromptOk;
    options.selections = {-1, 0};
    options.checks = {true, false};
    options.texts = {"Both", "8"};
    prompt_->ScriptChoice(options);
    ChoicePromptAnswer mappings;
    mappings.result = kChoicePromptOk;
    prompt_->ScriptChoice(mappings);
    for (const ChoicePromptAnswer& answer : answers) prompt_->ScriptChoice(answer);
    return ImportFixtureAsXer();
  }
  static ChoicePromptAnswer Choose(int action, bool adjust = false) {
    ChoicePromptAnswer answer;
    answer.result = kChoicePromptOk;
    answer.selections = {action, -1};
    answer.checks = {adjust};
    return answer;
  }
  std::vector<const ChoicePromptRequest*> SanityDialogs() const {
    std::vector<const ChoicePromptRequest*> shown;
    for (const ChoicePromptRequest& request : prompt_->shownChoices)
      if (request.dialogId == kMultipleDataDatesDialog) shown.push_back(&request);
    return shown;
  }
  static CTask* Task(CBrenmoDoc& plan, const std::string& id) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) return plan.GetTask(t);
    return nullptr;
  }
  static int Imported(CBrenmoDoc& plan, const CTask& task, unsigned int name) {
    return plan.GetTaskUserDateByName(task, LoadResString(name));
  }
  static std::vector<std::string> ListedIds(const ChoicePromptRequest& request) {
    std::vector<std::string> ids;
    for (const std::string& line : request.groups.at(kMultipleDataDatesTasksGroup).options)
      ids.push_back(line.substr(0, line.find(' ')));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(MultipleDataDatesTest, AutoProgressGivesTheEarlyActivitiesTheirImportedDates) {
  CBrenmoDoc* plan = ImportProjects("101,102", {Choose(kAutoProgressAction)});
  ASSERT_NE(plan, nullptr);
  const std::vector<const ChoicePromptRequest*> dialogs = SanityDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  // Only the earlier project's activities that start or finish before the
  // latest data date; the later work and the later project stay off.
  EXPECT_EQ(ListedIds(*dialogs[0]), (std::vector<std::string>{"EAST-E1", "EAST-E2", "EAST-E3"}));
  EXPECT_NE(dialogs[0]->groups[kMultipleDataDatesTasksGroup].options.front().find("   VANTRY Remaining Duration = "),
            std::string::npos);
  EXPECT_EQ(dialogs[0]->groups[kMultipleDataDatesActionGroup].selected, -1) << "no action chosen at first";
  EXPECT_FALSE(dialogs[0]->checks.at(0).enabled);

  // Finished before the data date: actual dates from the imported ones.
  const CTask* early = Task(*plan, "EAST-E1");
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->ActualStart, Imported(*plan, *early, kStrImportedEarlyStart));
  EXPECT_EQ(early->ActualFinish, Imported(*plan, *early, kStrImportedEarlyFinish));
  EXPECT_EQ(early->RemainingDuration, 0);
  const CTask* milestone = Task(*plan, "EAST-E3");
  ASSERT_NE(milestone, nullptr);
  EXPECT_EQ(milestone->ActualStart, Imported(*plan, *milestone, kStrImportedEarlyStart));
  EXPECT_EQ(milestone->ActualFinish, Imported(*plan, *milestone, kStrImportedEarlyFinish));
  EXPECT_EQ(milestone->RemainingDuration, 0);
  // Running over the data date: started, with the working days left to its
  // imported finish (Monday to Thursday).
  const CTask* straddling = Task(*plan, "EAST-E2");
  ASSERT_NE(straddling, nullptr);
  EXPECT_EQ(straddling->ActualStart, Imported(*plan, *straddling, kStrImportedEarlyStart));
  EXPECT_EQ(straddling->ActualFinish, 0);
  EXPECT_EQ(straddling->RemainingDuration, 4);
  EXPECT_EQ(Task(*plan, "EAST-E4")->ActualStart, 0);

  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find(std::string(61, '-') + "\n"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("Option 1 selected - Adjust remaining durations"), std::string::npos);
  EXPECT_NE(warnings.find("EAST-E2 - Straddling, RDUR adjusted from "), std::string::npos);
}

TEST_F(MultipleDataDatesTest, OkWithoutAChoiceIsRefusedAndReschedulingChangesNothing) {
  CBrenmoDoc* plan = ImportProjects("101,102", {Choose(-1), Choose(kRescheduleAction, true)});
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(SanityDialogs().size(), 2u) << "the dialog stays open";
  EXPECT_NE(std::find(prompt_->shownMessages.begin(), prompt_->shownMessages.end(),
                      "Please select a multiple data dates option "),
            prompt_->shownMessages.end());
  const CTask* straddling = Task(*plan, "EAST-E2");
  ASSERT_NE(straddling, nullptr);
  EXPECT_EQ(straddling->ActualStart, 0);
  EXPECT_EQ(straddling->RemainingDuration, 10);
  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("Option 2 selected - No adjustments made to remaining durations"), std::string::npos);
  EXPECT_NE(warnings.find("EAST-E2 - Straddling, RDUR = "), std::string::npos);
}

TEST_F(MultipleDataDatesTest, OneProjectShowsNoDialog) {
  CBrenmoDoc* plan = ImportProjects("102");
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(SanityDialogs().empty());
}

TEST_F(MultipleDataDatesTest, TheXerImportOfSeveralProjectsShowsTheSameDialog) {
  CBrenmoDoc* plan = ImportAsXer({Choose(kAutoProgressAction)});
  ASSERT_NE(plan, nullptr);
  const std::vector<const ChoicePromptRequest*> dialogs = SanityDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(ListedIds(*dialogs[0]), (std::vector<std::string>{"EAST-E1", "EAST-E2", "EAST-E3"}));
  const CTask* straddling = Task(*plan, "EAST-E2");
  ASSERT_NE(straddling, nullptr);
  EXPECT_EQ(straddling->RemainingDuration, 4);
}

// The check run again over the XER import's plan (its dialog cancelled):
// the duration risk of the activity shrinks with its remaining duration
// only when asked, and not at all from a remaining duration of 0.
TEST_F(MultipleDataDatesTest, TheDurationRiskShrinksWithTheRemainingDurationWhenAsked) {
  struct Case {
    const char* name;
    bool adjust;
    bool startFromNothing;
    double factor;
  };
  const Case kCases[] = {{"ticked", true, false, 0.4}, {"unticked", false, false, 1.0}, {"from 0", true, true, 1.0}};
  CBrenmoDoc* plan = ImportAsXer();
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(SanityDialogs().size(), 1u);
  const CTask* listed = Task(*plan, "EAST-E2");
  ASSERT_NE(listed, nullptr);
  int index = 0;
  while (plan->GetTask(index) != listed) ++index;
  plan->SetTaskDurationRisk(5, 10, 20, index, true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CTask& task = *plan->GetTask(index);
    task.ActualStart = 0;
    task.RemainingDuration = 10;
    CRisk& risk = *plan->GetRisk(task.DurationRisk);
    risk.SetParam(kRiskParamMin, 5);
    risk.SetParam(kRiskParamMostLikely, 10);
    risk.SetParam(kRiskParamMax, 20);
    risk.SetParam(kRiskParamStdDeviation, 2);
    risk.SetParam(kRiskParamMean, 12);
    risk.SetParam(kRiskParamMostLikelyPcent, 10);
    std::vector<std::string> report;
    CVantrySanityCheck check(*plan, report);
    ASSERT_TRUE(check.Start());
    if (c.startFromNothing) task.RemainingDuration = 0;
    ASSERT_TRUE(check.Confirm(kAutoProgressAction, c.adjust));
    EXPECT_EQ(task.RemainingDuration, 4);
    const CRisk& scaled = *plan->GetRisk(task.DurationRisk);
    EXPECT_DOUBLE_EQ(scaled.Param(kRiskParamMin), 5 * c.factor);
    EXPECT_DOUBLE_EQ(scaled.Param(kRiskParamMostLikely), 10 * c.factor);
    EXPECT_DOUBLE_EQ(scaled.Param(kRiskParamMax), 20 * c.factor);
    EXPECT_DOUBLE_EQ(scaled.Param(kRiskParamStdDeviation), 2 * c.factor);
    EXPECT_DOUBLE_EQ(scaled.Param(kRiskParamMean), 12 * c.factor);
    EXPECT_DOUBLE_EQ(scaled.Param(kRiskParamMostLikelyPcent), 10 * c.factor);
    const bool told = std::any_of(report.begin(), report.end(),
                                  [](const std::string& line) { return line.starts_with("Duration Risk changed from"); });
    EXPECT_EQ(told, c.factor != 1.0);
  }
}

TEST_F(MultipleDataDatesTest, NothingBeforeTheDataDateShowsNoDialog) {
  CBrenmoDoc* plan = ImportAsXer();
  ASSERT_NE(plan, nullptr);
  // Every activity moved to the data date or later.
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    CTask& task = *plan->GetTask(t);
    task.ActualStart = task.ActualFinish = 0;
    const int dataDate = plan->PlanInfo().TimeNow;
    if (Imported(*plan, task, kStrImportedEarlyStart) == 0) continue;
    plan->SetTaskUserFieldIntByName(task, LoadResString(kStrImportedEarlyStart), kStartDateField, dataDate);
    plan->SetTaskUserFieldIntByName(task, LoadResString(kStrImportedEarlyFinish), kFinishDateField,
                                    std::max(dataDate, Imported(*plan, task, kStrImportedEarlyFinish)));
  }
  std::vector<std::string> report;
  const std::size_t before = SanityDialogs().size();
  CVantrySanityCheck check(*plan, report);
  EXPECT_FALSE(check.Start());
  EXPECT_FALSE(RunMultipleDataDatesCheck(context_, *plan, report));
  EXPECT_EQ(SanityDialogs().size(), before);
  EXPECT_TRUE(report.empty());
}

}  // namespace
}  // namespace quel::enterprise
