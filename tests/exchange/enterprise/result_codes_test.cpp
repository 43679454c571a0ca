// The write-back's result codes: their display texts, their kinds, and the
// texts of their values from a real risk analysis of a small plan.
#include <gtest/gtest.h>

#include <string>

#include "document/plan_settings.h"
#include "document/risk/risk_run_services.h"
#include "exchange/enterprise/writeback/result_codes.h"
#include "model/dates/plan_dates.h"
#include "risk/results/risk_results_file.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

// Checks how a result code becomes a display text, a kind and an exported value. The first test
// needs no plan and goes through the numbering alone. The fixture's tests build a plan, and two of
// them run a risk analysis, open its results and load one distribution before asking for texts.
// Expected values come from that same loaded distribution, so they hold whatever the random draws
// gave.
TEST(ResultCodes, DisplayTextsAndKinds) {
  // Up to code 299 the codes run in threes, finish, cost, duration, for each percent: 237 = 79 * 3
  // + 0 is the finish at 80%, 238 its cost, 239 its duration. The statistics from 300 keep the
  // same threes, and the user fields begin at 333. The rows sit at the edges of these ranges,
  // where a shifted offset would show.
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "Plan Finish Date (001%)"},       {1, "Plan Cost (001%)"},
      {2, "Plan Duration (001%)"},          {237, "Plan Finish Date (080%)"},
      {238, "Plan Cost (080%)"},            {239, "Plan Duration (080%)"},
      {297, "Plan Finish Date (100%)"},     {300, "Plan Finish Date Minimum"},
      {308, "Plan Duration Mean"},          {315, "Plan Finish Date Max Hits"},
      {319, "Plan Cost Std Deviation"},     {329, "Plan Duration Probability"},
      {331, "Plan Cost Baseline Probability"}, {333, "Plan User Text 01"},
      {362, "Plan User Text 30"},           {363, "Plan User Integer 01"},
      {378, "Plan User Decimal 01"},        {393, "Plan User Start Date 01"},
      {422, "Plan User Finish Date 15"},    {423, "unsupported"},
      {-1, "Error!!"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetResultCodeText(c.code), c.text) << c.code;
  // The count is also the first code past the end, so 422 is the last one with a field behind it.
  EXPECT_EQ(GetResultCodeCount(), 423);
  EXPECT_EQ(GetResultCodeKind(237), 0);
  EXPECT_EQ(GetResultCodeKind(238), 1);
  EXPECT_EQ(GetResultCodeKind(239), 2);
  // Distribution types do not follow the order of the kinds, so a kind has to pass through this
  // mapping before a distribution is loaded.
  EXPECT_EQ(ResultKindDistributionType(0), 3);
  EXPECT_EQ(ResultKindDistributionType(1), 5);
  EXPECT_EQ(ResultKindDistributionType(2), 1);
  EXPECT_EQ(SixDecimals(1234.5), "1234.500000");
  EXPECT_EQ(SixDecimals(-0.25), "-0.250000");
}

class ResultCodeValues : public ::testing::Test {
 protected:
  // Two tasks side by side, ten days each, the second with a duration risk;
  // 200 iterations on one thread.
  void Analyse(int subUnitsPerDay, double hoursPerDay) {
    plan_->GetDates().Settings().numOfSubUnits = subUnitsPerDay;
    plan_->GetDates().SetHoursPerDay(hoursPerDay);
    // Durations are counted in sub-units, so ten days are 10 with one sub-unit a day and 240 with
    // 24.
    const int day = subUnitsPerDay;
    AppendTestTask(*plan_, "A", 10 * day);
    const int b = AppendTestTask(*plan_, "B", 10 * day);
    AddDurationRisk(*plan_, b, kRiskTypeUniform, 8 * day, 10 * day, 14 * day);
    test_.GetProfile().WriteProfileInt("risk", "Threads", 1);
    // The results file lies beside the saved plan.
    ASSERT_TRUE(plan_->OnSaveDocument(folder_.path() / "codes.plan"));
    plan_->SetPathName(folder_.path() / "codes.plan", false);
    plan_->Settings().risk.m_nRiskIterations = 200;
    // A failed ASSERT returns from Analyse alone; the calling test goes on to its own status
    // check.
    ASSERT_TRUE(plan_->RunRiskAnalysis(&plan_->Settings().risk.m_nRiskIterations, false, false))
        << test_.Context().m_strLastError;
    plan_->SetRiskRunning(false);
  }

  // Members are built in this order and destroyed in reverse: plan_ is made from test_, and the
  // folder outlives them both.
  TempDir folder_;
  DocumentTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
};

TEST_F(ResultCodeValues, PercentilesAndStatisticsOfTheWholePlan) {
  Analyse(1, 7.5);
  DocumentRiskRunServices services(*plan_);
  CRiskFile results(&services);
  ASSERT_EQ(results.CheckStatus(), CRiskFile::kStatusCurrent);
  // Loading replaces the distribution the getters read, so it must match the kind of the codes
  // asked for next: 302, 308 and 317 all leave 2 when divided by 3.
  ASSERT_TRUE(results.LoadTaskDistribution(ResultKindDistributionType(2), ""));
  // Durations go out in hours at the plan's 7.5 hours a day.
  EXPECT_EQ(ResultCodeValueText(*plan_, results, 308), SixDecimals(results.GetMean() * 7.5));
  EXPECT_EQ(ResultCodeValueText(*plan_, results, 302), SixDecimals(results.GetMinimum() * 7.5));
  // B may draw as little as eight days, but A runs beside it for ten.
  EXPECT_GE(results.GetMinimum(), 10 - 0.5) << "A lasts ten days whatever B does";
  const std::string maxHits = ResultCodeValueText(*plan_, results, 317);
  EXPECT_EQ(maxHits, SixDecimals(results.GetMaxHits())) << "a plain number";
  // The first code past the end gives an empty value, although its display text is "unsupported".
  EXPECT_EQ(ResultCodeValueText(*plan_, results, 423), "");
  ASSERT_TRUE(results.LoadTaskDistribution(ResultKindDistributionType(0), ""));
  // Year first with a 24-hour clock makes the text order the date order, which the string
  // comparisons of the percentiles rely on.
  plan_->GetDates().Settings().m_eDateFormat = edfYYYY_MM_DD_Dash;
  plan_->GetDates().Settings().m_eDateTimeFormat = edtf24h;
  const std::string p1 = ResultCodeValueText(*plan_, results, 0);
  const std::string p80 = ResultCodeValueText(*plan_, results, 237);
  const std::string p100 = ResultCodeValueText(*plan_, results, 297);
  EXPECT_LE(p1, p80);
  EXPECT_LE(p80, p100);
  EXPECT_EQ(p100.size(), std::string("2024-05-10 17:00").size()) << p100;
  // Hits stay a count even for the finish kind, whose other values are dates.
  EXPECT_EQ(ResultCodeValueText(*plan_, results, 315), SixDecimals(results.GetMaxHits()));
}

TEST_F(ResultCodeValues, AFinishInAnHourPlanEndsItsHour) {
  Analyse(24, 8);
  DocumentRiskRunServices services(*plan_);
  CRiskFile results(&services);
  ASSERT_EQ(results.CheckStatus(), CRiskFile::kStatusCurrent);
  ASSERT_TRUE(results.LoadTaskDistribution(ResultKindDistributionType(0), ""));
  plan_->GetDates().Settings().m_eDateFormat = edfYYYY_MM_DD_Dash;
  plan_->GetDates().Settings().m_eDateTimeFormat = edtf24h;
  const int last = static_cast<int>(results.GetMaximum());
  EXPECT_EQ(ResultCodeValueText(*plan_, results, 303), plan_->FormatDate(last, true));
  // Without this difference the check above would pass with either sense.
  EXPECT_NE(plan_->FormatDate(last, true), plan_->FormatDate(last, false)) << "finish sense differs in hour plans";
  ASSERT_TRUE(results.LoadTaskDistribution(ResultKindDistributionType(2), ""));
  EXPECT_EQ(ResultCodeValueText(*plan_, results, 308), SixDecimals(results.GetMean())) << "hours stay hours";
}

TEST_F(ResultCodeValues, PlanUserFieldsNeedNoResults) {
  plan_->SetPlanUserText("Ready", 0);
  // Field indexes count from zero: 363 + 14 = 377, the last integer field.
  plan_->SetPlanUserFieldFromText("42", 1, 14);
  CRiskFile none(nullptr, {}, 1);
  EXPECT_EQ(ResultCodeValueText(*plan_, none, 333), "Ready");
  EXPECT_EQ(ResultCodeValueText(*plan_, none, 377), "42");
  // 332 and 333 are the two sides of the border between statistics and user fields.
  EXPECT_FALSE(ResultCodeNeedsDistribution(333));
  EXPECT_TRUE(ResultCodeNeedsDistribution(332));
}

}  // namespace
}  // namespace quel::enterprise
