/*
 * Computes the deterministic and earned-value series by running the plan's time analysis under
 * different nudge dates and collecting the cash flow after each run. BuildPcfSeries drives the
 * sequence: the plan's own schedule first, then the early and late schedules inside a scope guard
 * that restores the nudge dates, then the baseline and to-date series. The measures gathered on
 * the way feed the ratios, and these feed the estimate, which is built from the actual and planned
 * series. The order matters because each cash flow reflects the schedule analysed last.
 */
#include "outputs/cashflow/pcf_series.h"

#include <algorithm>
#include <cmath>

#include "document/cashflow/plan_cash_flow.h"
#include "model/records/plan_records.h"
#include "outputs/cashflow/pcf_plan.h"
#include "outputs/cashflow/pcf_statistics.h"

namespace quel {

namespace {

// Puts the saved nudge dates back and analyses the plan when it leaves,
// whichever way that is, so the plan keeps its own schedule.
class NudgeDateKeeper {
 public:
  // Saves one date per task in ForEach order. The destructor relies on meeting the tasks in that
  // same order, so tasks must not be added, removed or reordered while the guard lives.
  explicit NudgeDateKeeper(IPcfPlan& plan) : plan_(plan) {
    plan_.Records().Tasks().ForEach([this](CTask& task) { saved_.push_back(task.NudgeDate); });
  }
  ~NudgeDateKeeper() {
    std::size_t next = 0;
    plan_.Records().Tasks().ForEach([this, &next](CTask& task) {
      if (next < saved_.size()) task.NudgeDate = saved_[next++];
    });
    // A destructor is noexcept by default, so an exception leaving it would end the program, also
    // while another one is already unwinding.
    try {
      plan_.RunTimeAnalysis();
    } catch (...) {
      // The dates are back; the analysis is run again by the caller's next step.
    }
  }
  // A copy would restore the dates and analyse the plan a second time, so copying is ruled out.
  NudgeDateKeeper(const NudgeDateKeeper&) = delete;
  NudgeDateKeeper& operator=(const NudgeDateKeeper&) = delete;

 private:
  IPcfPlan& plan_;
  std::vector<std::int32_t> saved_;
};

bool MovesWithNudge(const CTask& task) {
  return task.TaskType == kTaskNormal || IsMilestoneTaskType(task.TaskType);
}

// Collects from whatever schedule the plan holds at the moment, which lets one function serve the
// scheduled, early and late series. Discounting comes before the running sums so that these add up
// discounted amounts.
void BuildScheduledSeries(IPcfPlan& plan, const PcfSeriesInput& input, PcfSeriesValues& out) {
  int latest = 0;
  plan.CashFlow().BuildCashFlow(input.collectionPeriod, input.start, input.resource, out.perPeriod, input.filter,
                                latest, true);
  if (input.discount) input.discount(out.perPeriod);
  out.cumulative = CumulativeOf(out.perPeriod);
}

// Position of a date counted in collection periods from the start, with the
// fraction of its period.
double PeriodPosition(PlanCashFlow& flow, const PcfSeriesInput& input, int date) {
  const int k = flow.GetPeriodIndex(date, input.collectionPeriod, false, input.start);
  const int from = flow.AddPeriods(k, input.collectionPeriod, input.start);
  const int to = flow.AddPeriods(k + 1, input.collectionPeriod, input.start);
  // A date 15 days into a 30-day period with index 2 gives 2.5. A period without length gives its
  // plain index instead of dividing by zero.
  return to > from ? k + static_cast<double>(date - from) / (to - from) : k;
}

// Forecasts the cost per period up to a finish derived from the schedule performance so far. It
// needs the ratios and the actual and planned series to be ready. When it returns early, the
// estimated series stays empty and ev.estimated stays false.
void BuildEstimate(IPcfPlan& plan, const PcfSeriesInput& input, PcfSeriesSet& set) {
  PcfEarnedValue& ev = set.ev;
  PcfSeriesValues& estimate = set.series[kPcfEstimated];
  // Non-zero bcws and bcwp also keep spi from being zero in the division below. The last test
  // requires that some of the budget is still unearned.
  if (ev.bcws == 0.0 || ev.bcwp == 0.0 || !(ev.bcwp < ev.bac)) return;
  PlanCashFlow& flow = plan.CashFlow();
  const double duration = ev.plannedDuration / ev.spi;
  // The duration is rounded to the nearest whole day: 100 planned days at an spi of 0.8 become
  // 125.
  const int finish = ev.plannedStart + static_cast<int>(std::floor(duration + 0.5));
  const int dataDate = plan.DataDate();
  if (finish <= dataDate) return;
  const int g = flow.GetPeriodIndex(finish, input.collectionPeriod, false, input.start);
  estimate.perPeriod.assign(static_cast<std::size_t>(g) + 1, 0.0);
  const double a = flow.GetPeriodIndex(dataDate, input.collectionPeriod, false, input.start);
  const double end = PeriodPosition(flow, input, finish);
  // Equal source and target ranges give a stretch of 1, so this copies the actual values of the
  // periods before the data date's period. With a at 0 it adds nothing.
  SpreadPcfSeries(set.series[kPcfActual].perPeriod, 0.0, a, estimate.perPeriod, 0.0, a);
  // Earned schedule: where the planned running sum reaches the earned value.
  const std::vector<double>& planned = set.series[kPcfPlanned].cumulative;
  // Starts at the end of the plan, so if the planned sum never reaches bcwp no planned cost is
  // left to spread.
  double earned = static_cast<double>(planned.size());
  for (std::size_t o = 0; o < planned.size(); ++o) {
    if (planned[o] < ev.bcwp) continue;
    if (o == 0) {
      earned = planned[0] != 0.0 ? ev.bcwp / planned[0] : 0.0;
    } else {
      const double step = planned[o] - planned[o - 1];
      // Interpolates inside the period that reaches the value. With planned sums 10, 30, 60 and
      // bcwp 40, o is 2, the step is 30 and the result is 2 + 10/30, about 2.33.
      earned = static_cast<double>(o) + (step != 0.0 ? (ev.bcwp - planned[o - 1]) / step : 0.0);
    }
    break;
  }
  // Stretches or squeezes the part of the plan not yet earned into the time from the data date's
  // period to the estimated finish.
  SpreadPcfSeries(set.series[kPcfPlanned].perPeriod, earned, static_cast<double>(planned.size()), estimate.perPeriod,
                  a, end);
  double sum = 0.0;
  for (const double value : estimate.perPeriod) sum += value;
  // Spreads the remaining difference, which may be negative, evenly over the same time, so the
  // estimate adds up to eac.
  SpreadPcfSeries({ev.eac - sum}, 0.0, 1.0, estimate.perPeriod, a, end);
  estimate.perPeriod.resize(static_cast<std::size_t>(g) + 1);
  estimate.cumulative = CumulativeOf(estimate.perPeriod);
  estimate.finish = finish;
  ev.estimated = true;
  ev.estimatedFinish = finish;
}

}  // namespace

// Treats period g as the span from g to g + 1 and takes a partly covered period in proportion. For
// 10, 20, 30 over 0.5 to 2.25 the sum is 5 + 20 + 7.5 = 32.5. Parts of the range outside the
// series count as zero.
double SumPcfSeriesRange(const std::vector<double>& series, double x0, double x1) {
  double sum = 0.0;
  for (auto g = static_cast<long long>(std::floor(x0)); static_cast<double>(g) < x1; ++g) {
    if (g < 0) continue;
    if (g >= static_cast<long long>(series.size())) break;
    const double value = series[static_cast<std::size_t>(g)];
    const double gd = static_cast<double>(g);
    const bool startsInside = x0 > gd;
    const bool endsInside = x1 < gd + 1.0;
    if (startsInside && endsInside) {
      sum += value * (x1 - x0);
    } else if (startsInside) {
      sum += value * (gd + 1.0 - x0);
    } else if (endsInside) {
      sum += value * (x1 - gd);
    } else {
      sum += value;
    }
  }
  return sum;
}

void SpreadPcfSeries(const std::vector<double>& source, double s0, double s1, std::vector<double>& target, double t0,
                     double t1) {
  if (!(t1 > t0)) return;
  // The source length that falls on one target period. Spreading 10, 20 from [0, 2] onto [0, 4]
  // gives 0.5 and the target values 5, 5, 10, 10, so the total is kept.
  const double h = (s1 - s0) / (t1 - t0);
  for (auto l = static_cast<long long>(std::floor(t0)); static_cast<double>(l) < t1; ++l) {
    if (l < 0) continue;
    const double ld = static_cast<double>(l);
    // The first and last target periods may be covered partly, so their source range is cut at t0
    // and t1.
    const double from = t0 < ld ? s0 + h * (ld - t0) : s0;
    const double to = ld + 1.0 < t1 ? s0 + h * (ld + 1.0 - t0) : s0 + h * (t1 - t0);
    if (static_cast<std::size_t>(l) >= target.size()) target.resize(static_cast<std::size_t>(l) + 1, 0.0);
    target[static_cast<std::size_t>(l)] += SumPcfSeriesRange(source, from, to);
  }
}

// The cpi must be set before eac uses it. With bcwp 80, acwp 100, bac 200 and bcws 100, cpi and
// spi are 0.8 and eac is 250.
void ComputeEarnedValueRatios(PcfEarnedValue& ev) {
  ev.cpi = ev.acwp != 0.0 ? ev.bcwp / ev.acwp : 0.0;
  ev.eac = ev.cpi != 0.0 ? ev.bac / ev.cpi : ev.bac;
  ev.spi = ev.bcws != 0.0 ? ev.bcwp / ev.bcws : 0.0;
}

PcfSeriesSet BuildPcfSeries(IPcfPlan& plan, const PcfSeriesInput& input) {
  PcfSeriesSet set;
  PlanCashFlow& flow = plan.CashFlow();
  plan.RunTimeAnalysis();
  BuildScheduledSeries(plan, input, set.series[kPcfScheduled]);
  {
    // The guard's scope ends before the baseline and to-date series and before the finish dates
    // are read, so those see the restored schedule.
    NudgeDateKeeper keeper(plan);
    PcfSeriesValues& actual = set.series[kPcfActual];
    flow.BuildActualCashFlow(input.collectionPeriod, input.start, input.resource, actual.perPeriod, input.filter);
    actual.cumulative = CumulativeOf(actual.perPeriod);
    set.ev.acwp = actual.cumulative.empty() ? 0.0 : actual.cumulative.back();

    // Clearing the nudge dates lets the analysis place the tasks without them, which gives the
    // early schedule.
    plan.Records().Tasks().ForEach([](CTask& task) {
      if (MovesWithNudge(task)) task.NudgeDate = 0;
    });
    plan.RunTimeAnalysis();
    BuildScheduledSeries(plan, input, set.series[kPcfEarly]);

    // Reads the late dates from the analysis just run, so this step must follow the early one.
    plan.Records().Tasks().ForEach([](CTask& task) {
      if (task.TaskType == kTaskNormal || task.TaskType == kTaskStartMilestone) task.NudgeDate = task.LateStart;
      if (task.TaskType == kTaskFinishMilestone) task.NudgeDate = task.LateFinish;
    });
    plan.RunTimeAnalysis();
    BuildScheduledSeries(plan, input, set.series[kPcfLate]);
  }

  PcfSeriesValues& planned = set.series[kPcfPlanned];
  if (flow.BuildBaselineCashFlow(input.collectionPeriod, input.start, input.resource, planned.perPeriod, input.filter,
                                 set.ev.bcws, set.ev.plannedStart, set.ev.plannedDuration)) {
    if (input.discount) input.discount(planned.perPeriod);
    planned.cumulative = CumulativeOf(planned.perPeriod);
    set.ev.bac = planned.cumulative.empty() ? 0.0 : planned.cumulative.back();
    planned.finish = set.ev.plannedStart + set.ev.plannedDuration - 1;
  } else {
    planned.perPeriod.clear();
    // A zero bcws gives an spi of 0 and makes BuildEstimate stop at its first test.
    set.ev.bcws = 0.0;
  }
  PcfSeriesValues& earned = set.series[kPcfEarned];
  flow.BuildToDateCashFlow(input.collectionPeriod, input.start, input.resource, earned.perPeriod, input.filter);
  earned.cumulative = CumulativeOf(earned.perPeriod);
  set.ev.bcwp = earned.cumulative.empty() ? 0.0 : earned.cumulative.back();
  ComputeEarnedValueRatios(set.ev);
  BuildEstimate(plan, input, set);

  // The latest finish over all tasks, whatever resource or filter was chosen; a plan without tasks
  // gives 0.
  int scheduled = 0, early = 0, late = 0;
  plan.Records().Tasks().ForEach([&](CTask& task) {
    scheduled = std::max<int>(scheduled, task.Finish);
    early = std::max<int>(early, task.EarlyFinish);
    late = std::max<int>(late, task.LateFinish);
  });
  set.series[kPcfScheduled].finish = scheduled;
  set.series[kPcfEarly].finish = early;
  set.series[kPcfLate].finish = late;
  set.series[kPcfActual].finish = set.series[kPcfEarned].finish = plan.DataDate() - 1;
  return set;
}

}  // namespace quel
