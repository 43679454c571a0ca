// The cash-flow services over a real plan document: a new plan with its cost
// resource, a labour resource and two tasks, collected by a three-iteration
// run and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/pcf_settings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

class DocumentCashFlow : public ::testing::Test {
 protected:
  // Sets up the plan in an order that matters: the cost resource must exist before LAB can refer
  // to it, and LAB before the tasks are assigned to it. The checks here are non-fatal because a
  // fatal gtest assertion returns from its function, which a constructor does not allow.
  DocumentCashFlow() : document(context) {
    document.OnNewDocument();
    // The plan's own "_COST" carries the money.
    const int cost = document.GetDefaultCostResource(kCostResource);
    EXPECT_EQ(cost, document.FindResourceById("_COST"));
    EXPECT_EQ(document.GetPlanResources().GetCostResource(), cost);
    EXPECT_TRUE(document.AddResource("LAB", "Labour", kLoadingNormal, 0.0, -1, false, true, false));
    lab = document.FindResourceById("LAB");
    // One unit of LAB carries 80 of _COST, so five days of one unit come to 400 and five days of
    // two units to 800.
    EXPECT_TRUE(document.AddSubResource(lab, cost, 80.0, kSubResourceConstant));
    start = document.PlanInfo().DCFStartDate;
    // Counted from start, T1 takes days 2 to 6 and T2 days 8 to 12, so each lies inside one week
    // (0 to 6 and 7 to 13).
    AddTask("T1", start + 2, start + 6, 1.0);
    AddTask("T2", start + 8, start + 12, 2.0);
  }

  void AddTask(const std::string& id, int from, int to, double units) {
    CTask task = document.GetRecords().GetDefaultTask();
    task.ID = id;
    task.Start = from;
    task.Finish = to;
    task.Calendar = document.GetSevenDayCalendar();
    // Both end days count: 6 - 2 + 1 gives 5.
    task.CalculatedDuration = to - from + 1;
    task.AssignmentCount = 0;
    task.FirstAssignment = document.GetRecords().GetAssignmentCount();
    ASSERT_TRUE(document.AppendTask(task, false));
    const int index = document.GetTaskCount() - 1;
    CAssignment assignment;
    assignment.Resource = lab;
    assignment.Amount = units;
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(document.InsertAssignment(index, assignment, 0));
  }

  TempDir dir;
  ApplicationContext context;
  // Built from context, so context has to be declared before it.
  CBrenmoDoc document;
  PlanTexts texts;
  int lab = -1;
  int start = 0;
};

TEST_F(DocumentCashFlow, CollectsChecksAndReadsThePlansCashFlow) {
  PlanCashFlow cashFlow(MakePlanCashFlowParts(document, texts, nullptr));
  ASSERT_TRUE(cashFlow.CreateDefaultPcfSettings());
  document.Settings().risk.m_nPCFCollPeriod = kPeriodTypeWeek;

  const double fingerprint = cashFlow.ComputeInputFingerprint();
  // These settings affect display, not the analysis: the fingerprint must stay the same and must
  // also leave them as set here.
  document.GetDates().Settings().m_eDateFormat = 12;
  document.Settings().display.m_nDurDecimals = 3;
  EXPECT_EQ(cashFlow.ComputeInputFingerprint(), fingerprint);
  EXPECT_EQ(document.GetDates().Settings().m_eDateFormat, 12);
  EXPECT_EQ(document.Settings().display.m_nDurDecimals, 3);

  const auto results = dir.path() / "plan.rsk";
  {
    CPCFData run(cashFlow, results);
    ASSERT_TRUE(run.LoadSettings(texts.GetPlanData(kPcfSettingsPlanText)));
    for (int i = 0; i < 3; ++i) run.CollectIteration(i);
    ASSERT_TRUE(run.Close()) << run.GetSaveError();
  }
  // A fresh object, so the values it returns come from the file written above.
  CPCFData reader(cashFlow, results);
  EXPECT_EQ(reader.CheckFile(), kPcfFileCurrent);
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(reader.ReadCombination("Entire Plan", "_COST", values, finishes));
  // Week 1: five days of one unit at 80; week 2: five days of two.
  ASSERT_EQ(reader.GetPeriodCount(), 2);
  // Grouped by period: three iterations of week 1, then three of week 2. Nothing moves between the
  // iterations, so the numbers repeat.
  EXPECT_EQ(values, (std::vector<double>{400, 400, 400, 800, 800, 800}));
  EXPECT_EQ(finishes, (std::vector<int>(3, start + 12)));

  // A change of a task's duration makes the data stale.
  document.GetTask(1)->RemainingDuration += 1;
  EXPECT_EQ(reader.CheckFile(), kPcfFilePlanChanged);
}

TEST_F(DocumentCashFlow, NetPresentValueOfThePlan) {
  PlanCashFlow cashFlow(MakePlanCashFlowParts(document, texts, nullptr));
  document.Settings().npv.DiscountPeriod = kPeriodTypeWeek;
  document.Settings().npv.DiscountRate = 0.2;
  const PlanNetPresentValue result = cashFlow.ComputeNetPresentValue();
  ASSERT_EQ(result.series.size(), 2u);
  EXPECT_EQ(result.series[0], 400.0);
  EXPECT_EQ(result.series[1], 800.0);
  // The first week counts in full. The second is discounted by 7 / 365.25 of a year at the yearly
  // rate of 0.2, which leaves about 797.21 of the 800.
  EXPECT_NEAR(result.netPresentValue, 400.0 + 800.0 / std::pow(1.2, 7.0 / 365.25), 1e-9);
}

}  // namespace

}  // namespace quel
