// Show Drivers: the sensitivity settings each kind of task (or the whole
// plan) gives the tornado graph, the enable rules, and the graph opening
// only when there is something to rank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "model/fields/task_field.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "risk/run/monte_carlo_state.h"
#include "tests/document/document_test_context.h"
#include "views/barchart/commands/barchart_drivers.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

class BarchartDriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
    const int types[] = {kTaskNormal, kTaskSummary, kTaskNormal, kTaskSummary, kTaskStartMilestone, kTaskHammock};
    for (int i = 0; i < 6; ++i) {
      CTask task;
      task.ID = "D" + std::to_string(i + 1);
      task.TaskType = types[i];
      ASSERT_TRUE(plan_->AppendTask(task, false));
    }
    plan_->SetTaskUserFieldTextByName(*plan_->GetTask(3), "RiskTaskType", kFieldTypeText, "RealTask", false);
    plan_->UpdateViewBases(nullptr, kHintGeneral);
    RegisterBarchartDriversCommands(target_, [this] { return &View(); }, [this](CViewBarchart&) { ++opened_; });
  }
  CViewBarchart& View() {
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(*plan_)->Window(0)->GetTabWnd(0)->GetPane(0));
  }
  void MarkResultsValid() {
    plan_->GetRiskRunState().durationSensitivityComputed = true;
    plan_->GetRiskRunState().costSensitivityComputed = true;
  }
  bool Enabled(int command) {
    CommandState state(command);
    target_.RunUpdate(state);
    return state.enabled;
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  CommandTarget target_;
  int opened_ = 0;
};

TEST_F(BarchartDriversTest, EachKindOfTaskMeasuresItsOwnDrivers) {
  struct Case {
    int task;
    int command;
    bool enabled;
    int measure;  // 0 start, 1 duration
    int against;  // 1 logical predecessors, 2 child tasks
  };
  const std::vector<Case> cases = {
      {0, kShowDriversPredecessorsCommand, true, 0, 1},
      {4, kShowDriversPredecessorsCommand, true, 0, 1},
      {1, kShowDriversChildrenCommand, true, 1, 2},
      // A summary standing for a real task.
      {3, kShowDriversChildrenCommand, true, 0, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(View().GoToTask(c.task, false)) << c.task;
    EXPECT_EQ(Enabled(c.command), c.enabled) << c.task;
    EXPECT_FALSE(Enabled(c.command == kShowDriversChildrenCommand ? kShowDriversPredecessorsCommand
                                                                   : kShowDriversChildrenCommand))
        << c.task;
    MarkResultsValid();
    const int before = opened_;
    target_.RunCommand(c.command);
    EXPECT_EQ(opened_, before + 1) << c.task;
    const std::string id = plan_->GetTask(c.task)->ID;
    EXPECT_EQ(plan_->GetFileCompanion().values.durationMeasure, id);
    EXPECT_EQ(plan_->GetFileCompanion().values.costMeasure, id);
    EXPECT_EQ(plan_->Settings().risk.m_eSensCalcRefValue, c.measure) << c.task;
    EXPECT_EQ(plan_->Settings().risk.m_eSensCalcTasksForDur, c.against) << c.task;
    EXPECT_EQ(plan_->Settings().risk.m_nSensitivityAgainstCost, c.against) << c.task;
    EXPECT_FALSE(plan_->GetRiskRunState().durationSensitivityComputed) << c.task;
    EXPECT_FALSE(plan_->GetRiskRunState().costSensitivityComputed) << c.task;
  }
}

TEST_F(BarchartDriversTest, AHammockOrNoCurrentTaskOpensNothing) {
  ASSERT_TRUE(View().GoToTask(5, false));
  EXPECT_FALSE(Enabled(kShowDriversPredecessorsCommand));
  EXPECT_FALSE(SetTaskDriverSettings(*plan_, *plan_->GetTask(5)));
  View().Selection().Select(0, View().Rows().RowCount());  // the empty row
  EXPECT_FALSE(Enabled(kShowDriversPredecessorsCommand));
  EXPECT_FALSE(Enabled(kShowDriversChildrenCommand));
  plan_->GetFileCompanion().values.durationMeasure = "kept";
  target_.RunCommand(kShowDriversPredecessorsCommand);
  EXPECT_EQ(opened_, 0);
  EXPECT_EQ(plan_->GetFileCompanion().values.durationMeasure, "kept");
}

TEST_F(BarchartDriversTest, TheEntirePlanMeasuresDurationAgainstAllTasksWithResultsInvalid) {
  plan_->GetFileCompanion().values.durationMeasure = "D1";
  plan_->GetFileCompanion().values.costMeasure = "D1";
  plan_->Settings().risk.m_eSensCalcRefValue = 0;
  plan_->Settings().risk.m_eSensCalcTasksForDur = 1;
  plan_->Settings().risk.m_nSensitivityAgainstCost = 2;
  MarkResultsValid();
  View().Selection().Select(0, View().Rows().RowCount());
  EXPECT_TRUE(Enabled(kShowDriversEntirePlanCommand));
  target_.RunCommand(kShowDriversEntirePlanCommand);
  EXPECT_EQ(opened_, 1);
  EXPECT_TRUE(plan_->GetFileCompanion().values.durationMeasure.empty());
  EXPECT_TRUE(plan_->GetFileCompanion().values.costMeasure.empty());
  EXPECT_EQ(plan_->Settings().risk.m_eSensCalcRefValue, 1);
  EXPECT_EQ(plan_->Settings().risk.m_eSensCalcTasksForDur, 0);
  EXPECT_EQ(plan_->Settings().risk.m_nSensitivityAgainstCost, 0);
  EXPECT_FALSE(plan_->GetRiskRunState().durationSensitivityComputed);
  EXPECT_FALSE(plan_->GetRiskRunState().costSensitivityComputed);
}

}  // namespace
}  // namespace quel
