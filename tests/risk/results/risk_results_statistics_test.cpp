// A run of 1000 iterations with known values written record by record,
// read back item by item; every statistic is checked against values this
// test computes itself from the values it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "risk/results/risk_results_file.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// The literals 857 and "1000" in the tests below follow from this count, so changing it means
// working them out again.
constexpr int kStatisticsIterations = 1000;

// Plain statistics of a list of values, computed the textbook way.
struct StatisticsOracle {
  // The sorted order is what the extremes, the median, the percentiles and the confidence search
  // rely on. sorted is declared first among the members, so it is filled before anything is
  // derived from it.
  explicit StatisticsOracle(std::vector<double> v) : sorted(std::move(v)) {
    std::sort(sorted.begin(), sorted.end());
    n = static_cast<double>(sorted.size());
    // An empty list keeps every statistic at its zero default. Min, Max and whatever calls them
    // still need at least one value.
    if (sorted.empty()) return;
    for (const double x : sorted) mean += x / n;
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 0.0;
    for (const double x : sorted) {
      m2 += (x - mean) * (x - mean) / n;
      m3 += std::pow(x - mean, 3) / n;
      m4 += std::pow(x - mean, 4) / n;
    }
    // The moments are divided by n, not n - 1, so this is the variance of the whole list and not
    // an estimate from a sample.
    variance = m2;
    sd = std::sqrt(m2);
    skewness = sd > 0 ? m3 / (sd * sd * sd) : 0.0;
    // Kurtosis is the plain fourth moment ratio, so a normal distribution would give 3, not 0. The
    // guard keeps a constant list from dividing zero by zero.
    kurtosis = sd > 0 ? m4 / (m2 * m2) : 0.0;
    // With an even count this takes the lower of the two middle values, never their average: 1000
    // values give index 499, 857 values give index 428, the true middle.
    median = sorted[(sorted.size() + 1) / 2 - 1];
    std::map<double, int> counts;
    for (const double x : sorted) ++counts[x];
    for (const auto& [value, count] : counts) {
      // The map runs upwards, and >= lets a later value replace an equal count, so a tie goes to
      // the largest value. The floats 0 to 4 occur 200 times each and give mode 4.
      if (count >= maxHits) {
        maxHits = count;
        mode = value;
      }
    }
  }
  double Min() const { return sorted.front(); }
  double Max() const { return sorted.back(); }
  // The smallest value with at least the share p of the values at or below.
  double Percentile(double p) const {
    // A share of zero would give rank 0, and the index rank - 1 would wrap round to a huge number.
    if (p <= 0.0) return Min();
    // The rank counts from 1 and is rounded up: half of 857 values is 428.5, so rank 429 and index
    // 428, the same element as the median.
    const auto rank = static_cast<std::size_t>(std::ceil(n * p));
    return sorted[std::min(rank, sorted.size()) - 1];
  }
  // The percentage of values at or below x. upper_bound points just past the last value equal to
  // x, so values equal to x are counted.
  double Confidence(double x) const {
    if (x < Min()) return 0.0;
    if (x >= Max()) return 100.0;
    return 100.0 * static_cast<double>(std::upper_bound(sorted.begin(), sorted.end(), x) - sorted.begin()) / n;
  }
  // A list whose values all equal d gives 100. Otherwise a value outside the range gives 0 or 100,
  // and one inside it is counted by Confidence.
  double DeterministicConfidence(double d) const {
    if (Min() == d && d == Max()) return 100.0;
    if (Min() > d) return 0.0;
    if (d > Max()) return 100.0;
    return Confidence(d);
  }
  double TargetConfidence(double t) const {
    if (Min() > t) return 0.0;
    if (t > Max()) return 100.0;
    return Confidence(t);
  }

  std::vector<double> sorted;
  double n = 0.0;
  double mean = 0.0;
  double variance = 0.0;
  double sd = 0.0;
  double skewness = 0.0;
  double kurtosis = 0.0;
  double median = 0.0;
  double mode = 0.0;
  int maxHits = 0;
};

// The tolerance is relative for large values and absolute near zero: 1250 may be off by 1.25e-6,
// an expected 0 by 1e-9. Sums built in a different order may differ in their last digits, so exact
// equality would be too strict.
void ExpectClose(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// The values written for every iteration, kept by the test.
struct Written {
  // The lists get one entry per iteration except buildStart, which skips the iterations without
  // the task and ends with 857 entries.
  std::vector<double> designDuration, designStart, designFloat, designCost;
  std::vector<double> buildDuration, buildStart, buildCost;
  std::vector<bool> buildPresent;
  std::vector<double> planDuration, planFinish, planCost;
};

class ResultsStatisticsTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so each one reads a file of its own and may change
  // the plan freely. The checks in here are EXPECT because ASSERT macros cannot be used in a
  // constructor.
  ResultsStatisticsTest() : plan(dir.path() / "stats.rsk") {
    plan.AddTask("A100", "Design");
    plan.AddTask("A200", "Build");
    plan.AddTask("A300", "Handover", kTaskFinishMilestone);
    plan.options.iterations = kStatisticsIterations;

    CRiskFile file(&plan);
    EXPECT_TRUE(file.OpenForWriting());
    EXPECT_TRUE(file.WriteHeader());
    for (int i = 0; i < kStatisticsIterations; ++i) {
      CTask& design = plan.Task(0);
      // Whole days from 20 to 36. 37 and 17 share no factor, so all 17 values turn up, some 59
      // times and some 58.
      design.RemainingDuration = 20 + (i * 37) % 17;
      design.Start = 10;
      design.Finish = 10 + design.RemainingDuration;
      design.TotalStartFloat = i % 5;
      // 41 possible costs in steps of 12.5 from 1000 to 1500. The histogram test depends on
      // exactly this range.
      design.RemainingCost = 1000.0 + 12.5 * ((i * 53) % 41);
      CTask& build = plan.Task(1);
      // The task is missing for i = 3, 10, ... 997, which is 143 iterations and leaves 857 with
      // it.
      const bool present = i % 7 != 3;
      plan.removed[1] = !present;
      // Squares leave only the remainders 0, 1, 3, 4, 5 and 9 when divided by 11, so the durations
      // are 5, 6, 8, 9, 10 and 14, unevenly spread.
      build.RemainingDuration = 5 + (i * i) % 11;
      build.Start = 40 + i % 9;
      build.Finish = build.Start + build.RemainingDuration;
      build.RemainingCost = 300.75 * (i % 4);
      CTask& handover = plan.Task(2);
      handover.CalculatedDuration = 0;
      handover.Start = handover.Finish = 60 + i % 3;
      const int finish = 100 + (i * 7) % 31;
      plan.dates = {1, 1, finish, 0};
      // A missing task adds nothing to the plan's cost, although its RemainingCost is still set on
      // the task.
      plan.totalCost = design.RemainingCost + (present ? build.RemainingCost : 0.0);

      written.designDuration.push_back(design.RemainingDuration);
      written.designStart.push_back(design.Start);
      written.designFloat.push_back(design.TotalStartFloat);
      written.designCost.push_back(design.RemainingCost);
      written.buildPresent.push_back(present);
      // The zeros keep the list at 1000 entries, so missing iterations pull the mean down and can
      // become the minimum.
      written.buildDuration.push_back(present ? build.RemainingDuration : 0.0);
      written.buildCost.push_back(present ? build.RemainingCost : 0.0);
      // A missing task has no start date, and a zero here would be taken for a real one, so
      // nothing is added.
      if (present) written.buildStart.push_back(build.Start);
      written.planDuration.push_back(finish);  // finish - data date 1 + 1
      written.planFinish.push_back(finish);
      written.planCost.push_back(plan.totalCost);
      EXPECT_TRUE(file.AppendIteration());
    }
    EXPECT_TRUE(file.WriteConvergedIterations(0, 0));
    EXPECT_TRUE(file.WriteIterationCount(kStatisticsIterations));
    file.Close();

    // The plan as it is after the run: deterministic and target values.
    plan.Task(0).CalculatedDuration = 26;
    // These deterministic and target values are picked inside the ranges written above, such as 26
    // and 28 within 20 to 36. Their confidences then lie strictly between 0 and 100 and really
    // exercise the counting.
    plan.Task(0).OriginalDuration = 28;
    plan.Task(0).RemainingCost = 1200.0;
    plan.Task(0).BudgetCost = 1250.0;
    plan.Task(1).Start = 42;
    plan.Task(1).TargetStart = 44;
    plan.dates = {1, 1, 115, 120};
  }

  // Every statistic of the loaded item against the oracle.
  void ExpectStatistics(const CRiskFile& file, const StatisticsOracle& o, const std::string& item) {
    // The base is the number of values behind the statistics, 857 for the start of A200 and 1000
    // for the other items. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(file.GetIterationBase(), static_cast<int>(o.sorted.size())) << item;
    // Results that are picked from the written values must match exactly. Those computed from sums
    // go through ExpectClose.
    EXPECT_EQ(file.GetMinimum(), o.Min()) << item;
    EXPECT_EQ(file.GetMaximum(), o.Max()) << item;
    ExpectClose(file.GetMean(), o.mean, item + " mean");
    ExpectClose(file.GetVariance(), o.variance, item + " variance");
    ExpectClose(file.GetStdDeviation(), o.sd, item + " sd");
    ExpectClose(file.GetSkewness(), o.skewness, item + " skewness");
    ExpectClose(file.GetKurtosis(), o.kurtosis, item + " kurtosis");
    EXPECT_EQ(file.GetMedian(), o.median) << item;
    EXPECT_EQ(file.GetMode(), o.mode) << item;
    EXPECT_EQ(file.GetMaxHits(), o.maxHits) << item;
    // The total stays at the length of the run even where the base is smaller.
    EXPECT_EQ(file.GetIterationTotal(), kStatisticsIterations) << item;
    // Rounding decides the rank here. With 1000 values, 0.05 gives rank 50, but 1 - (1 - 0.05)
    // comes out slightly above 0.05 and is rounded up to rank 51.
    for (const double p : {0.0, 0.01, 0.05, 0.1, 0.25, 0.333, 0.5, 0.8, 0.9, 0.95, 0.99, 1.0}) {
      EXPECT_EQ(file.GetPercentileValue(p, false, false), o.Percentile(p)) << item << " P" << p;
      // Counted from the top, the share is 1 - (1 - p), which need not be p.
      EXPECT_EQ(file.GetPercentileValue(1.0 - p, false, true), o.Percentile(1.0 - (1.0 - p))) << item << " top P" << p;
    }
    for (const double x : o.sorted) ExpectClose(file.GetConfidence(x), o.Confidence(x), item + " confidence");
    // One point below the range, one above it and one near the middle. For durations from 20 to 36
    // the middle one is 28.25, which lies between two values and must count those up to 28.
    for (const double x : {o.Min() - 1.0, (o.Min() + o.Max()) / 2.0 + 0.25, o.Max() + 1.0}) {
      ExpectClose(file.GetConfidence(x), o.Confidence(x), item + " confidence");
    }
    // By index, as reports and automation read them.
    EXPECT_EQ(file.GetStatistic(CRiskFile::kMinimum), file.GetMinimum());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kMaximum), file.GetMaximum());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kMean), file.GetMean());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kMedian), file.GetMedian());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kMode), file.GetMode());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kStdDeviation), file.GetStdDeviation());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kVariance), file.GetVariance());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kSkewness), file.GetSkewness());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kKurtosis), file.GetKurtosis());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kDeterministicConfidence), file.GetDeterministicConfidence(false));
    EXPECT_EQ(file.GetStatistic(CRiskFile::kTargetConfidence), file.GetTargetConfidence(false));
    EXPECT_EQ(file.GetStatistic(CRiskFile::kMaxHits), file.GetMaxHits());
    EXPECT_EQ(file.GetStatistic(CRiskFile::kIterationTotal), kStatisticsIterations);
    // Index 13 has to answer 0.
    EXPECT_EQ(file.GetStatistic(13), 0.0);
  }

  TempDir dir;
  FixtureResultsPlan plan;
  Written written;
};

TEST_F(ResultsStatisticsTest, TaskDurationStatisticsAndConfidences) {
  CRiskFile file(&plan);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A100"));
  const StatisticsOracle o(written.designDuration);
  ExpectStatistics(file, o, "A100 duration");
  EXPECT_EQ(file.GetDeterministicValue(), 26.0);
  EXPECT_EQ(file.GetTargetValue(), 28.0);
  ExpectClose(file.GetDeterministicConfidence(false), o.DeterministicConfidence(26.0), "deterministic");
  ExpectClose(file.GetTargetConfidence(false), o.TargetConfidence(28.0), "target");
  // The flag asks for the chance of exceeding the value. 530 of the 1000 durations are 28 or less,
  // so the confidence is 53 and the complement 47.
  ExpectClose(file.GetTargetConfidence(true), 100.0 - o.TargetConfidence(28.0), "target complement");
}

TEST_F(ResultsStatisticsTest, AbsentIterationsCountAsZeroForDurationAndCostButNotForStart) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A200"));
  ExpectStatistics(file, StatisticsOracle(written.buildDuration), "A200 duration");
  // The iterations in which the task existed are reported apart from the base, which is 1000 for
  // this item because of the zeros.
  EXPECT_EQ(file.GetIterationsCounted(), 857);
  // Loading again on the same object replaces the previous selection and its statistics.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultCost, "A200"));
  ExpectStatistics(file, StatisticsOracle(written.buildCost), "A200 cost");
  ASSERT_TRUE(file.LoadTaskDistribution(kResultStart, "A200"));
  const StatisticsOracle start(written.buildStart);
  ExpectStatistics(file, start, "A200 start");
  EXPECT_EQ(file.GetDeterministicValue(), 42.0);
  EXPECT_EQ(file.GetTargetValue(), 44.0);
  ExpectClose(file.GetTargetConfidence(false), start.TargetConfidence(44.0), "start target");
}

TEST_F(ResultsStatisticsTest, CostFloatAndPlanStatistics) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultCost, "A100"));
  const StatisticsOracle cost(written.designCost);
  ExpectStatistics(file, cost, "A100 cost");
  ExpectClose(file.GetTargetConfidence(false), cost.TargetConfidence(1250.0), "cost target");
  ExpectClose(file.GetDeterministicConfidence(false), cost.DeterministicConfidence(1200.0), "cost deterministic");
  ASSERT_TRUE(file.LoadTaskDistribution(kResultFloat, "A100"));
  ExpectStatistics(file, StatisticsOracle(written.designFloat), "A100 float");
  // An empty task key selects the whole plan.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, ""));
  ExpectStatistics(file, StatisticsOracle(written.planDuration), "plan duration");
  EXPECT_EQ(file.GetDeterministicValue(), 115.0);  // plan finish - data date + 1
  ASSERT_TRUE(file.LoadTaskDistribution(kResultFinish, ""));
  const StatisticsOracle finish(written.planFinish);
  ExpectStatistics(file, finish, "plan finish");
  EXPECT_EQ(file.GetTargetValue(), 120.0);
  ExpectClose(file.GetTargetConfidence(false), finish.TargetConfidence(120.0), "plan finish target");
  ASSERT_TRUE(file.LoadTaskDistribution(kResultCost, ""));
  ExpectStatistics(file, StatisticsOracle(written.planCost), "plan cost");
}

TEST_F(ResultsStatisticsTest, AConstantResultHasNoSpread) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultStart, "A100"));
  EXPECT_EQ(file.GetMinimum(), 10.0);
  EXPECT_EQ(file.GetMaximum(), 10.0);
  EXPECT_EQ(file.GetMean(), 10.0);
  EXPECT_EQ(file.GetMedian(), 10.0);
  EXPECT_EQ(file.GetMode(), 10.0);
  // Without spread, skewness and kurtosis would be zero divided by zero, so they are expected as 0
  // and not as NaN.
  EXPECT_EQ(file.GetStdDeviation(), 0.0);
  EXPECT_EQ(file.GetSkewness(), 0.0);
  EXPECT_EQ(file.GetKurtosis(), 0.0);
  // The deterministic value now equals the only value in the distribution, which must count as
  // reached for certain: 100, and 0 for the complement.
  plan.Task(0).Start = 10;
  ASSERT_TRUE(file.LoadTaskDistribution(kResultStart, "A100"));
  EXPECT_EQ(file.GetDeterministicConfidence(false), 100.0);
  EXPECT_EQ(file.GetDeterministicConfidence(true), 0.0);
  // A negative width leaves the choice of bar width to the file. A range of zero still has to give
  // one bar holding the whole run.
  file.BuildBars(-1.0);
  ASSERT_EQ(file.GetBars().count, 1);
  EXPECT_EQ(file.GetBars().hits[0], kStatisticsIterations);
}

TEST_F(ResultsStatisticsTest, HistogramBarsHoldEveryIterationOnce) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultCost, "A100"));
  file.BuildBars(-1.0);
  // Costs from 1000 to 1500: the widest of 1, 2.5, 5, 10, ... giving more
  // than 10 bars is 25 (500 / 50 = 10 is not more).
  const ResultBars& bars = file.GetBars();
  EXPECT_EQ(bars.width, 25.0);
  std::map<double, int> slots;
  // Each cost is moved down to the start of its bar: 1012.5 / 25 is 40.5, so it belongs to the bar
  // at 1000. This gives 21 bars, the last of them holding only the cost 1500.
  for (const double cost : written.designCost) ++slots[std::floor(cost / 25.0) * 25.0];
  ASSERT_EQ(bars.count, static_cast<int>(slots.size()));
  std::size_t i = 0;
  int fullest = 0;
  double fullestStart = 0.0;
  for (const auto& [start, hits] : slots) {
    EXPECT_EQ(bars.starts[i], start);
    EXPECT_EQ(bars.hits[i], hits);
    // On equal hits the later bar wins, the same tie rule the oracle uses for single values.
    if (hits >= fullest) {
      fullest = hits;
      fullestStart = start;
    }
    ++i;
  }
  EXPECT_EQ(file.GetMaxHits(), fullest);
  // Once bars are built, the mode is the middle of the fullest bar and no longer a single written
  // value. The cap matters for the bar at 1500, whose middle, 1512.5, would lie above the maximum.
  EXPECT_EQ(file.GetMode(), std::min(fullestStart + 12.5, 1500.0));

  // A duration range of 16 days in a day plan: one bar per day.
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A100"));
  file.BuildBars(-1.0);
  EXPECT_EQ(file.GetBars().unitsPerBar, kBarDay);
  EXPECT_EQ(file.GetBars().width, 1.0);
  std::map<double, int> days;
  for (const double d : written.designDuration) ++days[d];
  // Durations 20 to 36 fill 17 bars, one more than the range of 16, because both ends count.
  ASSERT_EQ(file.GetBars().count, static_cast<int>(days.size()));
  // Weekly bars chosen by the user: a week is 7 days for the whole plan and
  // the plan's days per week for a task.
  file.BuildBars(kBarWeek);
  EXPECT_EQ(file.GetBars().width, 5.0);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, ""));
  EXPECT_EQ(file.GetBarWidth(kBarWeek), 7.0);
  // A new selection drops the bars of the last one.
  EXPECT_EQ(file.GetBars().count, 0);
}

TEST_F(ResultsStatisticsTest, StatisticTextsUseTheTypeOfTheLoadedItem) {
  CRiskFile file(&plan);
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, "A100"));
  std::string text;
  file.GetStatisticText(text, CRiskFile::kMinimum);
  EXPECT_EQ(text, "20d@0");  // a task's working duration
  file.GetStatisticText(text, CRiskFile::kStdDeviation);
  EXPECT_EQ(text, "n" + FormatFixed(file.GetStdDeviation(), 2));
  file.GetStatisticText(text, CRiskFile::kMaxHits);
  EXPECT_EQ(text, Format("%d", static_cast<int>(file.GetMaxHits())));
  file.GetStatisticText(text, CRiskFile::kIterationTotal);
  EXPECT_EQ(text, "1000");
  file.GetStatisticText(text, CRiskFile::kTargetConfidence);
  EXPECT_EQ(text, FormatFixed(file.GetTargetConfidence(false), 2) + "%");
  ASSERT_TRUE(file.LoadTaskDistribution(kResultDuration, ""));
  EXPECT_EQ(file.FormatValue(29.4), "29e");  // the whole plan: elapsed, rounded
  EXPECT_EQ(file.FormatValue(29.5), "30e");
  // A type given as second argument overrides that of the loaded item, which is still the plan's
  // duration here.
  EXPECT_EQ(file.FormatValue(40.0, kResultStart), "T40s");
  EXPECT_EQ(file.FormatValue(40.0, kResultFinish), "T40f");
  EXPECT_EQ(file.FormatValue(3.5, kResultCost), "$3.50");
  EXPECT_EQ(file.FormatValue(3.5, kResultNpv), "$3.50");
  EXPECT_EQ(file.FormatValue(12.5, kResultIrr), "12.50%");
  EXPECT_EQ(file.FormatValue(2.0, kResultResources), "n2.00");
  EXPECT_EQ(file.FormatValue(2.0, 8), "");
  // The value is far beyond what an int can hold, and converting it directly would be undefined
  // behaviour. The text has to stop at the largest int.
  EXPECT_EQ(file.FormatValue(1e300, kResultDuration), Format("%de", 2147483647));
}

}  // namespace

}  // namespace quel
