// The Gantt view on a plan of 50,000 tasks: totals of calculated columns
// after a recalculation, finding the rows of tasks by ID, and the date
// header at each unit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/plan_dates.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/barchart_test_plan.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/common/timescale/timescale_header.h"

namespace quel {
namespace {

// Measures three separate parts of the Gantt view without opening one: BarchartCells for totals,
// BarchartRows for lookups by ID and DrawTimescaleHeader for the date header. The first two share
// the plan from LargePlan, while the header benchmark sets up its own small date plan. Each
// prepares its inputs before the loop and passes a result to DoNotOptimize, so the work can't be
// dropped as unused.
constexpr int kTasks = 50000;

// Built on the first call and kept for the process, so the cost of adding the tasks falls outside
// the timed loops. Every tenth task is a summary, starting with T0, which makes 5,000 summaries
// and 45,000 normal tasks.
TestCellPlan& LargePlan() {
  static TestCellPlan plan = [] {
    TestCellPlan p;
    for (int i = 0; i < kTasks; ++i) p.Add("T" + std::to_string(i), i % 10 == 0 ? kTaskSummary : kTaskNormal, i % 10 == 0 ? 0 : 1);
    return p;
  }();
  return plan;
}

void BM_RecalcTotalsAfterRecalculation(benchmark::State& state) {
  TestCellPlan& plan = LargePlan();
  TestEvaluator evaluator;
  BarchartSettings settings;
  settings.m_showTotals = 1;
  settings.m_leftColumnCount = 3;
  settings.m_rightColumnCount = 1;
  const int summaries[] = {'f', 's', 'w'};
  // The three left columns total the same formula and differ only in their summary character.
  for (std::size_t c = 0; c < 3; ++c) {
    settings.m_columns[c].m_field.FieldId = ColumnDef::kCalculatedField;
    settings.m_columns[c].m_strFormula = "index";
    settings.m_columns[c].m_bTotal = 1;
    settings.m_columns[c].m_chSummary = summaries[c];
  }
  // Index 3 is the single right column, as it follows the three left ones.
  settings.m_columns[3].m_strFormula = "weight";
  BarchartCells cells(settings, plan, evaluator);
  cells.CompileColumnFormulas();
  for (auto _ : state) {
    // Cleared on each pass, so that no pass can start from labels cached by the one before.
    cells.ClearLabelCache(kTasks);
    cells.RecalcTotals();
    benchmark::DoNotOptimize(cells.ColumnTotal(2));
  }
}
BENCHMARK(BM_RecalcTotalsAfterRecalculation)->Unit(benchmark::kMillisecond);

void BM_FindRowOfTask(benchmark::State& state) {
  TestCellPlan& plan = LargePlan();
  BarchartRows rows;
  std::vector<int> visible;
  // Only odd tasks are listed, from the last down: 49999, 49997 and so on to 1, or 25,000 rows.
  // Row numbers thus differ from task indexes, and half of the IDs looked up belong to tasks that
  // are not listed.
  for (int i = kTasks - 1; i >= 0; i -= 2) visible.push_back(i);
  rows.Rebuild(visible, kTasks);
  std::vector<std::string> ids;
  for (int i = 0; i < kTasks; ++i) ids.push_back("T" + std::to_string(i));
  for (auto _ : state) {
    long long sum = 0;
    for (const std::string& id : ids) sum += FindRowOfTask(rows, plan, id, false);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_FindRowOfTask)->Unit(benchmark::kMillisecond);

// The header over a 1,600-pixel chart in a plan of hours; the first time lies
// `range(1)` days into the plan, which must not change the cost.
void BM_TimescaleHeader(benchmark::State& state) {
  ApplicationContext context;
  PlanDateSettings dateSettings = MakePlanDateSettings();
  dateSettings.numOfSubUnits = 24;
  PlanDates dates(context, dateSettings);
  TimescalePlan plan;
  // The plan keeps only the address, so the dates must outlive it.
  plan.dates = &dates;
  plan.planStart = 24 * 30;
  const int unit = static_cast<int>(state.range(0));
  TimescaleHeader header;
  header.pDoc = &plan;
  header.nUnit = unit;
  header.chStyle = u'a';
  header.nTiers = 3;
  header.nUnitWidth = 7;
  header.nHeight = 48;
  header.nTextHeight = 16;
  header.nTopTextHeight = 16;
  // Day 40 becomes hour 960 and day 20,000 hour 480,000, before rounding to the unit. The rounding
  // takes the plan, so its dates and start are set first.
  header.nFirstTime = RoundToUnit(plan, 24 * static_cast<int>(state.range(1)), unit, u'a');
  header.nLastTime = header.nFirstTime + 100000;
  header.nLeft = 0;
  header.nRight = 1600;
  header.nClipRight = 1600;
  header.nBottom = 900;
  for (CanvasPen& pen : header.pGridLines) pen = CanvasPen{};
  FixedTextMeasurer measurer;
  for (auto _ : state) {
    // A new canvas for each pass keeps recorded commands from piling up.
    RecordingCanvas canvas(measurer);
    DrawTimescaleHeader(header, canvas, 4);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
}
BENCHMARK(BM_TimescaleHeader)->ArgsProduct({{1, 2, 3, 4, 5}, {40, 20000}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
