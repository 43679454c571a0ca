/*
 * Checks that the input fingerprint, one number computed from a plan through a SHA-1 digest, moves
 * with the inputs of the analysis but stays put for schedule results and display settings. A small
 * fixed plan is built, altered and computed again, and the numbers are compared. Further tests
 * cover a computation that runs beside its caller, a value known from an independent calculation,
 * and the share of a single risk. The exact number matters because the cash-flow data stores it to
 * tell later whether the plan has changed.
 */
#include "document/cashflow/input_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"

namespace quel {

namespace {

// A plan with two linked tasks, a resource on the second, a split and a
// duration risk.
struct FingerprintPlan {
  // Later tests address these records by index, such as task 0, link 1 or risk 0, so adding
  // another record before them would shift what those tests change.
  FingerprintPlan() {
    const int a = plan.AddTask("A", plan.Date(2024, 1, 8), plan.Date(2024, 1, 12), 0);
    const int b = plan.AddTask("B", plan.Date(2024, 1, 15), plan.Date(2024, 1, 19), 0);
    labour = plan.AddResource("LAB", 50.0);
    plan.Assign(b, labour, 8.0, kLoadingNormal);
    CLink successor;
    successor.Task = b;
    successor.Kind = kLinkFinishToStart;
    plan.records.AppendLinkRecord(successor);
    // One dependency is two records: one that names the following task and a copy that names the
    // preceding task, with the same kind.
    CLink predecessor = successor;
    predecessor.Task = a;
    plan.records.AppendLinkRecord(predecessor);
    plan.splits.AppendSplit(plan.Date(2024, 1, 16), plan.Date(2024, 1, 18));
    plan.risks.AddDurationRisk(b, 4, 5, 8);
    plan.settings.npv.DiscountRate = 0.08;
  }

  double Fingerprint() { return plan.cashFlow.ComputeInputFingerprint(); }

  CashFlowTestPlan plan;
  int labour = -1;
};

TEST(InputFingerprint, IsTheSameTwiceAndPrintsAsAWholeNumber) {
  FingerprintPlan p;
  const double first = p.Fingerprint();
  EXPECT_EQ(p.Fingerprint(), first);
  // A second plan built the same way must agree, so the value can't depend on addresses or on the
  // instance.
  EXPECT_EQ(FingerprintPlan().Fingerprint(), first);
  EXPECT_GT(first, 0.0);
  // A SHA-1 digest has 160 bits, and 2^160 is about 1.46e48.
  EXPECT_LT(first, 1.47e48);
  const std::string text = FormatDouble(first);
  // A double above 2^53 is a whole number, which is why zeros follow the point.
  EXPECT_TRUE(text.ends_with(".000000")) << text;
}

TEST(InputFingerprint, ChangesWithEveryAnalysisInput) {
  const double original = FingerprintPlan().Fingerprint();
  struct Change {
    const char* what;
    std::function<void(FingerprintPlan&)> apply;
  };
  const std::vector<Change> changes = {
      {"remaining duration", [](FingerprintPlan& p) { p.plan.records.GetTask(0)->RemainingDuration += 1; }},
      {"calendar", [](FingerprintPlan& p) { p.plan.records.GetTask(0)->Calendar = 1; }},
      {"constraint type",
       [](FingerprintPlan& p) { p.plan.records.GetTask(1)->ConstraintType = kConstraintStartOnOrAfter; }},
      {"constraint date",
       [](FingerprintPlan& p) { p.plan.records.GetTask(1)->ConstraintDate = p.plan.Date(2024, 1, 16); }},
      {"task type", [](FingerprintPlan& p) { p.plan.records.GetTask(1)->TaskType = kTaskHammock; }},
      {"task ID", [](FingerprintPlan& p) { p.plan.records.GetTask(1)->ID = "B2"; }},
      {"entered percent complete",
       [](FingerprintPlan& p) { p.plan.records.GetTask(0)->EnteredPercentComplete = 25.0; }},
      {"actual start", [](FingerprintPlan& p) { p.plan.records.GetTask(0)->ActualStart = p.plan.Date(2024, 1, 8); }},
      {"split settings", [](FingerprintPlan& p) { p.plan.records.GetTask(1)->MaxSplitAllowed = 3; }},
      {"link kind", [](FingerprintPlan& p) { p.plan.records.GetLink(0)->Kind = kLinkStartToStart; }},
      {"link lag", [](FingerprintPlan& p) { p.plan.records.GetLink(1)->Lag = 2; }},
      {"new link", [](FingerprintPlan& p) { p.plan.records.AppendLinkRecord(CLink{}); }},
      {"split table", [](FingerprintPlan& p) { p.plan.splits.SetSplitResumeAt(0, p.plan.Date(2024, 1, 19)); }},
      {"sub-resource amount",
       [](FingerprintPlan& p) { p.plan.records.GetResource(p.labour)->SubResources[0].Amount = 55.0; }},
      {"resource loading",
       [](FingerprintPlan& p) { p.plan.records.GetResource(p.labour)->DefaultLoading = kLoadingSpread; }},
      {"assignment quantity", [](FingerprintPlan& p) { p.plan.records.GetAssignment(0)->Amount = 9.0; }},
      {"assignment loading", [](FingerprintPlan& p) { p.plan.records.GetAssignment(0)->Loading = kLoadingFront; }},
      {"risk input", [](FingerprintPlan& p) { p.plan.risks.risks[0]->SetParam(kRiskParamMax, 9.0); }},
      {"risk switch", [](FingerprintPlan& p) { p.plan.risks.risks[0]->m_bRiskOn = 0; }},
      {"risk correlation", [](FingerprintPlan& p) { p.plan.risks.risks[0]->m_mapCorrelations.Set("{X}", 0.5); }},
      {"new risk", [](FingerprintPlan& p) { p.plan.risks.AddDurationRisk(0, 1, 2, 3); }},
      {"discount rate", [](FingerprintPlan& p) { p.plan.settings.npv.DiscountRate = 0.09; }},
      {"discount start", [](FingerprintPlan& p) { p.plan.info.DCFStartDate += 1; }},
      {"cash direction", [](FingerprintPlan& p) { p.plan.settings.npv.Direction = 1; }},
      {"discount first period", [](FingerprintPlan& p) { p.plan.settings.risk.m_bNPVDiscountFirstPeriod = true; }},
      {"levelling priority", [](FingerprintPlan& p) { p.plan.settings.levelling.LevelPriority[0].field = 31; }},
      {"levelling direction", [](FingerprintPlan& p) { p.plan.settings.levelling.LevelPriority[1].direction = 1; }},
      {"levelling option", [](FingerprintPlan& p) { p.plan.settings.levelling.LevelSmoothing = false; }},
      {"levelling split default", [](FingerprintPlan& p) { p.plan.settings.levelling.SplitDefaultMaxSplits = 2; }},
  };
  // Seeded with the original value: an insert succeeds only if a change gives a number that
  // neither the unchanged plan nor an earlier change gave.
  std::set<double> seen = {original};
  for (const Change& change : changes) {
    // A new plan for each change keeps the changes from adding up.
    FingerprintPlan p;
    change.apply(p);
    const double changed = p.Fingerprint();
    EXPECT_NE(changed, original) << change.what;
    EXPECT_EQ(p.Fingerprint(), changed) << change.what;
    EXPECT_TRUE(seen.insert(changed).second) << change.what << " gives the value of another change";
  }
}

TEST(InputFingerprint, IgnoresScheduleResultsAndDisplaySettings) {
  FingerprintPlan p;
  const double original = p.Fingerprint();
  // Results of a time analysis are not inputs.
  CTask& task = *p.plan.records.GetTask(1);
  task.EarlyStart += 3;
  task.TotalFloat = 7;
  task.Critical = true;
  p.plan.records.GetLink(0)->RelativeFloat = 4;
  EXPECT_EQ(p.Fingerprint(), original);

  // The risk's text follows the display settings...
  const std::string riskText = FormatDistribution(*p.plan.risks.risks[0]);
  PlanDateSettings& dates = p.plan.dates.Settings();
  PlanDisplaySettings& display = p.plan.settings.display;
  dates.m_eDateFormat = 5;
  dates.m_eDateTimeFormat = 1;
  dates.m_dHoursPerDay = 7.5;
  display.m_eDurFormat = 1;
  display.m_bDurShowLabel = true;
  display.m_bDurShowSubUnit = true;
  display.m_nDurDecimals = 1;
  display.m_dDaysPerWeek = 6.0;
  // Without this the next check would prove little: the settings must really alter how a risk is
  // written, so that a fingerprint taken from the displayed text would move with them.
  EXPECT_NE(FormatDistribution(*p.plan.risks.risks[0]), riskText);
  // ...but the fingerprint does not, and the settings are back afterwards.
  EXPECT_EQ(p.Fingerprint(), original);
  EXPECT_EQ(dates.m_eDateFormat, 5);
  EXPECT_EQ(dates.m_eDateTimeFormat, 1);
  EXPECT_EQ(dates.m_dHoursPerDay, 7.5);
  EXPECT_EQ(display.m_eDurFormat, 1);
  EXPECT_TRUE(display.m_bDurShowLabel);
  EXPECT_TRUE(display.m_bDurShowSubUnit);
  EXPECT_EQ(display.m_nDurDecimals, 1);
  EXPECT_EQ(display.m_dDaysPerWeek, 6.0);
}

// Begun beside a caller that goes on, the fingerprint is the plan's as it
// stood when the call returned, with the plan's display settings back in
// place: a plan large enough to be read on several threads, changed at once
// in its tasks, risks and display settings.
TEST(InputFingerprint, BegunBesideTheCallerItIsThePlanAsItStoodThen) {
  FingerprintPlan p;
  // With A and B this makes 3002 tasks. Every second new task gets a risk, which makes 1500 and
  // the one from the constructor. Task 2500 and risk 700, altered below, lie well inside both
  // lists.
  for (int i = 0; i < 3000; ++i) {
    const int task = p.plan.AddTask("T" + std::to_string(i), p.plan.Date(2024, 2, 5), p.plan.Date(2024, 2, 9), 0);
    if (i % 2 == 0) p.plan.risks.AddDurationRisk(task, 3, 5, 9);
  }
  const double before = p.Fingerprint();
  PlanDisplaySettings& display = p.plan.settings.display;
  display.m_nDurDecimals = 1;
  PendingNumber pending = p.plan.cashFlow.BeginInputFingerprint();
  // The caller sees its own setting as soon as the call returns, not first when the result is
  // fetched.
  EXPECT_EQ(display.m_nDurDecimals, 1);
  // From here on the plan changes while the number may still be pending. It must come out as
  // before, so whatever the computation needs has to be captured by the time the call returns.
  p.plan.records.GetTask(2500)->RemainingDuration += 1;
  p.plan.risks.risks[700]->m_bRiskOn = 0;
  display.m_nDurDecimals = 3;
  EXPECT_EQ(pending.Get(), before);
  // Shows that the changes above do count, so the equality just checked was not a matter of
  // changes without effect.
  EXPECT_NE(p.Fingerprint(), before);
}

// A plan without records: the digest of the plan-level inputs alone, fed as
// the byte stream below and multiplied out independently (Python hashlib):
// the split table text "0", discount start 8766, direction 0, rate 0.08,
// first period 0, levelling options 1 and 1, the keys (0, "^^  30^^", 0,
// 0), (0, "^^  22^^", 0, 0), (0, "^^  24^^", 0, 0) and four zeros.
TEST(InputFingerprint, EmptyPlanMatchesAnIndependentDigest) {
  CashFlowTestPlan plan;
  // Records and splits are replaced by empty ones; the plan lends only its settings and its
  // discount data.
  PlanRecords empty;
  TaskSplitTable noSplits;
  plan.info.DCFStartDate = 8766;
  plan.settings.npv.DiscountRate = 0.08;
  // Filled by position, so the order must follow the members of the struct.
  const InputFingerprintSources sources{empty,     noSplits,          plan.dates.Settings(), plan.settings.display,
                                        plan.info, plan.settings.npv, plan.settings.risk,    plan.settings.levelling};
  const double value = ComputeInputFingerprint(sources);
  // Compared exactly, without a tolerance. The next line also pins the printed digits, the form in
  // which the cash-flow data keeps the number.
  EXPECT_EQ(value, 7.206515249228661e+45);
  EXPECT_EQ(FormatDouble(value), "7206515249228660981799853035467520237394460672.000000");
}

TEST(InputFingerprint, RiskContributionFollowsItsValues) {
  FingerprintPlan p;
  CRisk& risk = *p.plan.risks.risks[0];
  const auto digestOf = [](const CRisk& r) {
    // A new digest for each call, so the number stands for this one risk alone.
    SHA1 digest;
    AddRiskToDigest(digest, r);
    double value = 1.0;
    EXPECT_TRUE(digest.GetDigestProduct(value));
    return value;
  };
  const double original = digestOf(risk);
  risk.m_nProbabilityType += 1;
  const double changed = digestOf(risk);
  EXPECT_NE(changed, original);
  risk.m_dCorrelCoef = 0.25;
  // Compared with changed, not original, so that the coefficient alone has to make the difference.
  EXPECT_NE(digestOf(risk), changed);
}

}  // namespace

}  // namespace quel
