#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/text_format.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/plan_texts.h"
#include "document/cashflow/discounting.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/pcf_settings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

// 10,000 tasks of 15 to 40 days spread over five years (60 month periods)
// on the Standard calendar, each with a labour assignment (Normal loading)
// whose cost reaches the cost resource through a sub-resource, every fifth
// with a material assignment (Front loading) as well.
struct BenchPlan {
  BenchPlan()
      : dates(context, DateSettings()), calendars(Axis()), settings(MakeBuiltInPlanSettings()), cashFlow(Parts()) {
    calendars.CreateDefaultCalendars();
    info.DCFStartDate = kJanuary2024;
    info.TimeNow = info.DCFStartDate;
    settings.risk.m_nPCFCollPeriod = kPeriodTypeMonth;
    settings.npv.DiscountPeriod = kPeriodTypeMonth;
    settings.npv.DiscountRate = 0.08;
    AddResource("_COST", -1, 0.0);
    AddResource("LAB", 0, 65.0);
    AddResource("MAT", 0, 1.0);
    const int start = info.DCFStartDate;
    for (int i = 0; i < 10000; ++i) {
      CTask task = records.GetDefaultTask();
      task.ID = Format("T%05d", i);
      task.Calendar = 0;
      task.Start = start + (i * 7919) % (5 * 365 - 45);
      task.Finish = task.Start + 15 + i % 26;
      task.CalculatedDuration = (task.Finish - task.Start + 1) * 5 / 7;
      task.FirstAssignment = records.GetAssignmentCount();
      task.AssignmentCount = i % 5 == 0 ? 2 : 1;
      records.AppendTask(task);
      CAssignment labour;
      labour.Resource = 1;
      labour.Amount = 1.0 + i % 3;
      labour.Loading = kLoadingNormal;
      records.AppendAssignment(labour);
      if (i % 5 == 0) {
        CAssignment material;
        material.Resource = 2;
        material.Amount = 2500.0;
        material.Loading = kLoadingFront;
        records.AppendAssignment(material);
      }
    }
    texts.SetPlanData(kPcfSettingsPlanText,
                      MakeDefaultPcfSettingsText(dates.FormatDateXml(start, false, false), "_COST"));
  }

  static PlanDateSettings DateSettings() {
    PlanDateSettings result = MakePlanDateSettings();
    result.timeAxisStartYear = 2000;
    result.timeAxisStartMonth = 1;
    return result;
  }
  static CalendarAxis Axis() {
    CalendarAxis axis;
    axis.startYear = 2000;
    return axis;
  }
  // 1 January 2024 on an axis from 1 January 2000, one sub-unit a day.
  static constexpr int kJanuary2024 = 8766;

  void AddResource(const char* id, int costResource, double cost) {
    CResource resource;
    resource.ID = id;
    resource.Number = records.MakeResourceNumber();
    if (costResource >= 0) resource.SubResources.push_back({costResource, 0, cost, kSubResourceConstant, 0});
    records.AppendResource(resource);
  }

  PlanCashFlowParts Parts() { return {records, dates, calendars, splits, settings, info, texts}; }

  ApplicationContext context;
  PlanDates dates;
  PlanRecords records;
  PlanCalendars calendars;
  TaskSplitTable splits;
  PlanSettings settings;
  PlanInformation info;
  PlanTexts texts;
  PlanCashFlow cashFlow;
};

// One iteration's collection: the series of the cost resource over the
// whole plan (about 60 monthly periods), written as the iteration's text.
void BM_CashFlowCollectIteration(benchmark::State& state) {
  BenchPlan plan;
  CPCFData data(plan.cashFlow, std::filesystem::temp_directory_path() / "quel-cashflow-bench.rsk");
  if (!data.LoadSettings(plan.texts.GetPlanData(kPcfSettingsPlanText))) {
    state.SkipWithError("settings");
    return;
  }
  int iteration = 0;
  for (auto _ : state) data.CollectIteration(iteration++);
  state.counters["periods"] = data.GetPeriodCount();
  state.SetItemsProcessed(state.iterations() * plan.records.GetTaskCount());
}
BENCHMARK(BM_CashFlowCollectIteration)->Unit(benchmark::kMillisecond);

// The plan's cost flow with its net present value and rate of return, as a
// results file stores them per iteration.
void BM_CashFlowNpvAndIrr(benchmark::State& state) {
  BenchPlan plan;
  PlanNetPresentValue result;
  for (auto _ : state) {
    plan.cashFlow.ComputeNetPresentValue(result);
    benchmark::DoNotOptimize(result.netPresentValue);
  }
}
BENCHMARK(BM_CashFlowNpvAndIrr)->Unit(benchmark::kMillisecond);

void BM_CashFlowInputFingerprint(benchmark::State& state) {
  BenchPlan plan;
  for (auto _ : state) benchmark::DoNotOptimize(plan.cashFlow.ComputeInputFingerprint());
  state.SetItemsProcessed(state.iterations() * plan.records.GetTaskCount());
}
BENCHMARK(BM_CashFlowInputFingerprint)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
