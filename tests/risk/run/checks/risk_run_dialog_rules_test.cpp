// The run dialog's iteration limit and cash-flow rule, the test run's
// stored percentile, and the convergence ranges.
#include <gtest/gtest.h>

#include <string>

#include "risk/run/checks/risk_run_dialog_rules.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

// The limit is 2140000000 / (entries * 24), rounded down. Entries are the tasks, one for the plan,
// the resources if they are saved, and two more if the last flag is on. With 999 tasks and 1 saved
// resource that is 1001 * 24 = 24024, giving 89077. In the third line the 5 resources are not
// saved and so do not count: 999 + 1 + 2 = 1002.
TEST(RiskIterationLimitTest, CountsTasksPlanResourcesAndCashFlowEntries) {
  EXPECT_EQ(RiskIterationLimit(999, 1, true, false), 89077);
  EXPECT_EQ(RiskIterationLimit(999, 1, false, false), 89166);
  EXPECT_EQ(RiskIterationLimit(999, 5, false, true), 2140000000 / (1002 * 24));
  EXPECT_EQ(RiskIterationLimit(0, 0, false, false), 2140000000 / 24);
}

// One dialog state and the refusal expected for it. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct RunDialogCase {
  const char* name;
  RiskRunDialogValues values;
  int tasks;
  int resources;
  unsigned message;      // 0 with an empty text: accepted
  std::string text;
};

class RiskRunDialogCheckTest : public ::testing::TestWithParam<RunDialogCase> {};

RiskRunDialogValues Values(int iterations, bool saveResources, bool saveNpv) {
  RiskRunDialogValues values;
  values.iterations = iterations;
  values.saveResourceData = saveResources;
  values.saveNpvAndIrr = saveNpv;
  return values;
}

// The iteration count keeps its default, so the accepted cash-flow case also relies on that
// default passing the check.
RiskRunDialogValues CashFlowWindow(bool collect) {
  RiskRunDialogValues values;
  values.viewType = kRiskViewProbabilisticCashFlow;
  values.createCashFlow = collect;
  return values;
}

RiskRunDialogValues Converging(int iterations) {
  RiskRunDialogValues values = Values(iterations, true, true);
  values.convergence = true;
  return values;
}

// Refused() follows the text, not the message number: a count outside the edit range is refused
// with message 0 and a text.
TEST_P(RiskRunDialogCheckTest, RefusesWithTheDialogsMessage) {
  const RunDialogCase& c = GetParam();
  const RiskRunDialogRefusal refusal = CheckRiskRunDialog(c.values, c.tasks, c.resources);
  EXPECT_EQ(refusal.message, c.message);
  EXPECT_EQ(refusal.text, c.text);
  EXPECT_EQ(refusal.Refused(), !c.text.empty());
}

// 89077 is the limit for 999 tasks, the plan and one saved resource, so this text fits only cases
// with those numbers.
const std::string kTooMany = "Please choose less iterations.\n\nThe maximum allowed for this model is (89077)";
const std::string kCashFlow =
    "In order to show the Probabilistic Cash Flow\r\n after the risk analysis, the check box\r\n"
    "\"Create Probabilistic Cash Flow Data\"\r\nmust be selected.";

// The limit itself is accepted and one more is refused, as 89166 and 89167 show. OverEditRange
// uses a single task so that the model's own limit, 2140000000 / (2 * 24) = 44583333, lies far
// above 1000001 and only the edit range can refuse it. The converging case passes with 5000000,
// beyond both bounds, because neither is applied to the count then.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiskRunDialogCheckTest,
    ::testing::Values(
        RunDialogCase{"ThousandWithinLimit", Values(1000, true, false), 999, 1, 0, ""},
        RunDialogCase{"AtLimit", Values(89077, true, false), 999, 1, 0, ""},
        RunDialogCase{"OverLimit", Values(100000, true, false), 999, 1, kStrTooManyIterations, kTooMany},
        RunDialogCase{"BothOffPasses", Values(89166, false, false), 999, 1, 0, ""},
        RunDialogCase{"BothOffRefused", Values(89167, false, false), 999, 1, kStrTooManyIterations,
                      "Please choose less iterations.\n\nThe maximum allowed for this model is (89166)"},
        RunDialogCase{"Zero", Values(0, true, false), 10, 0, 0, "Please enter an integer between 1 and 1000000."},
        RunDialogCase{"OverEditRange", Values(1000001, true, false), 1, 0, 0,
                      "Please enter an integer between 1 and 1000000."},
        RunDialogCase{"CashFlowWindowWithoutData", CashFlowWindow(false), 10, 0, kStrCashFlowNotCollected, kCashFlow},
        RunDialogCase{"CashFlowWindowWithData", CashFlowWindow(true), 10, 0, 0, ""},
        RunDialogCase{"ConvergenceIgnoresCount", Converging(5000000), 999, 1, 0, ""}),
    [](const ::testing::TestParamInfo<RunDialogCase>& param) { return std::string(param.param.name); });

// Choosing the view sets the flag only at that moment. It can be cleared afterwards, so the check
// has to look at view and flag together again.
TEST(RiskRunDialogRulesTest, ChoosingTheCashFlowWindowCollectsItsData) {
  RiskRunDialogValues values;
  SelectRiskViewType(values, 1);
  EXPECT_FALSE(values.createCashFlow);
  SelectRiskViewType(values, kRiskViewProbabilisticCashFlow);
  EXPECT_TRUE(values.createCashFlow);
  EXPECT_FALSE(CheckRiskRunDialog(values, 10, 0).Refused());
  values.createCashFlow = false;  // switched off again in the options
  EXPECT_EQ(CheckRiskRunDialog(values, 10, 0).message, kStrCashFlowNotCollected);
}

// Periods outside the range, -1 and 11, become 1. Whether 7 stands depends on the second argument:
// it is kept with 24 but turns into 0 with 1, while 10 is kept even with 1.
TEST(RiskRunDialogRulesTest, CashFlowCollectionPeriodIsMended) {
  EXPECT_EQ(CorrectCashFlowCollectionPeriod(-1, 24), 1);
  EXPECT_EQ(CorrectCashFlowCollectionPeriod(11, 24), 1);
  EXPECT_EQ(CorrectCashFlowCollectionPeriod(7, 1), 0);
  EXPECT_EQ(CorrectCashFlowCollectionPeriod(7, 24), 7);
  EXPECT_EQ(CorrectCashFlowCollectionPeriod(10, 1), 10);
}

// One stored number holds both boxes: the sign carries the most likely mark and the size the
// percentile, so -50 gives true and 50, and is stored as -50 again. Zero has no sign to carry the
// mark and reads as most likely.
TEST(RiskTestRunValuesTest, StoredPercentileMapsToTheBoxes) {
  struct Case {
    int stored;
    bool mostLikely;
    int percentile;
  };
  for (const Case c : {Case{0, true, 0}, Case{-50, true, 50}, Case{80, false, 80}, Case{-100, true, 100}}) {
    const RiskTestRunValues values = RiskTestRunValuesFromStored(c.stored, 40);
    EXPECT_EQ(values.useMostLikely, c.mostLikely) << c.stored;
    EXPECT_EQ(values.percentile, c.percentile) << c.stored;
    EXPECT_EQ(values.threshold, 40);
    EXPECT_EQ(StoredRiskTestRunPercentile(values), c.stored) << "round trip";
  }
}

TEST(RiskTestRunValuesTest, ValuesOutsideZeroToHundredAreRefused) {
  RiskTestRunValues values;
  EXPECT_EQ(CheckRiskTestRunValues(values), "");
  values.percentile = 101;
  EXPECT_EQ(CheckRiskTestRunValues(values), "Please enter an integer between 0 and 100.");
  // The percentile goes back into range first, so that the threshold alone causes the next
  // refusal.
  values.percentile = 0;
  values.threshold = -1;
  EXPECT_NE(CheckRiskTestRunValues(values), "");
}

TEST(RiskConvergenceValuesTest, RangesOfTolerancesAndIterations) {
  struct Case {
    double tolerance;
    int iterations;
    bool accepted;
  };
  // Both ends belong to the ranges: tolerances run from 0.0001 to 100 and iterations from 2 to
  // 10000. Each refused case breaks just one of the two.
  for (const Case c : {Case{0.00005, 100, false}, Case{0.0001, 100, true}, Case{100.0, 100, true},
                       Case{100.01, 100, false}, Case{1.0, 1, false}, Case{1.0, 2, true}, Case{1.0, 10000, true},
                       Case{1.0, 10001, false}}) {
    // Only one of the two entries is changed at a time and the other keeps its defaults, so a
    // check that looked at the first entry alone would fail here.
    for (int which = 0; which < 2; ++which) {
      RiskConvergenceValues values;
      values.tolerance[which] = c.tolerance;
      values.iterations[which] = c.iterations;
      EXPECT_EQ(CheckRiskConvergenceValues(values).empty(), c.accepted)
          << c.tolerance << " " << c.iterations << " in " << which;
    }
  }
}

}  // namespace
}  // namespace quel
