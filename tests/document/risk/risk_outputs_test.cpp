// What a risk run leaves beside the plan, with no application host: results
// that know the plan they came from, and the probabilistic cash flow with
// its net present value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/pcf_settings.h"
#include "document/cashflow/period_types.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

class RiskOutputs : public RiskRunFixture {
 protected:
  // The document's own host, as the product runs without an application.
  RiskOutputs() { doc->SetRiskRunHost(nullptr); }
};

TEST_F(RiskOutputs, ResultsGoOutOfDateWhenAnInputChanges) {
  BuildSeries(3);
  ASSERT_TRUE(Run(20));
  std::string status;
  EXPECT_TRUE(doc->CheckRiskResults(status)) << status;
  EXPECT_EQ(ResultsStatus(), CRiskFile::kStatusCurrent);

  // Display settings are not inputs.
  doc->GetDates().Settings().m_eDateFormat = 12;
  doc->Settings().display.m_nDurDecimals = 3;
  EXPECT_TRUE(doc->CheckRiskResults(status)) << status;

  Task(1).RemainingDuration += 1;
  EXPECT_FALSE(doc->CheckRiskResults(status));
  EXPECT_EQ(ResultsStatus(), CRiskFile::kStatusStale);

  // Put back, the results are those of the plan again.
  Task(1).RemainingDuration -= 1;
  EXPECT_TRUE(doc->CheckRiskResults(status)) << status;
}

TEST_F(RiskOutputs, ANewPlanHasDefaultCashFlowSettings) {
  const std::string settings = doc->GetPlanTexts().GetPlanData(kPcfSettingsPlanText);
  ASSERT_FALSE(settings.empty());
  EXPECT_NE(settings.find("Entire Plan"), std::string::npos) << settings;
  EXPECT_NE(settings.find("_COST"), std::string::npos) << settings;
  // Readable settings are kept as they are.
  EXPECT_FALSE(doc->BuildDefaultCashFlowSettings());
}

// Two tasks in series on the seven-day calendar, costed through a labour
// resource at 80 a unit: T1 5 days of one unit, then T2 5 days of two
// units. A third task without costs carries the run's uncertainty, so the
// cash flow is the same in every iteration.
TEST_F(RiskOutputs, ARunCollectsTheCashFlowAndItsNetPresentValue) {
  const int cost = doc->FindResourceById("_COST");
  ASSERT_GE(cost, 0);
  ASSERT_TRUE(doc->AddResource("LAB", "Labour", kLoadingNormal, 0.0, -1, false, true, false));
  const int lab = doc->FindResourceById("LAB");
  ASSERT_TRUE(doc->AddSubResource(lab, cost, 80.0, kSubResourceConstant));
  const int t1 = Add("T1", 5);
  const int t2 = Add("T2", 5);
  const int z = Add("Z", 3);
  for (const int t : {t1, t2, z}) Task(t).Calendar = doc->GetSevenDayCalendar();
  Link(t1, t2);
  const double units[] = {1.0, 2.0};
  for (const int t : {t1, t2}) {
    CAssignment assignment;
    assignment.Resource = lab;
    assignment.Amount = units[t == t1 ? 0 : 1];
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(doc->InsertAssignment(t, assignment, 0));
  }
  UniformRisk(z, 2, 4);
  doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  doc->Settings().risk.m_nPCFCollPeriod = kPeriodTypeWeek;
  doc->Settings().risk.m_bNPVDiscountFirstPeriod = false;
  doc->Settings().npv.DiscountPeriod = kPeriodTypeWeek;
  doc->Settings().npv.DiscountRate = 0.2;
  doc->RunTimeAnalysis(0, 0);
  ASSERT_EQ(Task(t1).Start, doc->PlanInfo().DCFStartDate);

  ASSERT_TRUE(Run(10));

  // Week 1 holds T1's five days at 80 and T2's first two at 160; week 2
  // T2's last three. Only the second week is discounted, by one week of
  // the yearly 20 %.
  const double week1 = 5 * 80.0 + 2 * 160.0;
  const double week2 = 3 * 160.0;
  const double npv = week1 + week2 / std::pow(1.2, 7.0 / 365.25);
  CRiskFile results(&services);
  ASSERT_EQ(results.CheckStatus(), CRiskFile::kStatusCurrent);
  ASSERT_TRUE(results.HasNpv());
  std::vector<double> npvs;
  ASSERT_TRUE(results.ReadNpvValues(false, npvs));
  ASSERT_EQ(npvs.size(), 10u);
  for (const double value : npvs) EXPECT_NEAR(value, npv, 1e-6);

  // The data file beside the results holds every iteration's series.
  CPCFData data(doc->GetCashFlow(), doc->GetRiskFilePath());
  EXPECT_EQ(data.CheckFile(), kPcfFileCurrent) << data.GetMessage();
  std::vector<double> values;
  std::vector<int> finishes;
  ASSERT_TRUE(data.ReadCombination("Entire Plan", "_COST", values, finishes));
  ASSERT_EQ(data.GetIterationCount(), 10);
  ASSERT_EQ(data.GetPeriodCount(), 2);
  std::vector<double> expected(10, week1);
  expected.insert(expected.end(), 10, week2);
  EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace quel
