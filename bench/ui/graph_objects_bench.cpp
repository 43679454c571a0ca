// The distribution graph a script drives, on a generated plan of 50,000
// tasks with a duration risk on each after a seeded run (200 iterations;
// QUEL_GRAPH_BENCH_ITERATIONS sets another count, 1,000 for the full
// size): SelectViewType of a task's finish through the object for 100
// tasks in turn, against loading the same task's finish distribution from
// the results file with the engine's reader; and SavePictureAs of an
// 800 x 600 PNG through the object, against the distribution graph
// window's own save of its graph with its statistics at that size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/binding/plan_wrapper.h"
#include "automation/graphs/ccom_histogram.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/automation/generated_network_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_run_services.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/distribution_graph/document_distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "platform/automation/dispatch.h"
#include "platform/ui/pictures/qt_picture_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

constexpr int kGraphBenchTasks = 50000;
constexpr int kGraphBenchSelections = 100;
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

int BenchIterations() {
  const char* asked = std::getenv("QUEL_GRAPH_BENCH_ITERATIONS");
  const int iterations = asked != nullptr ? std::atoi(asked) : 0;
  return iterations > 0 ? iterations : 200;
}

// The plan, saved, with a quick duration risk on every task and its
// results, made once for every benchmark.
struct GraphBenchPlan {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel_graph_objects_bench_" + std::to_string(::getpid()));
  ApplicationContext context;
  std::unique_ptr<HeadlessHost> host;
  CBrenmoDoc* plan = nullptr;
  std::vector<std::string> ids;
  bool ready = false;

  GraphBenchPlan() {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "graphs.plan";
    {
      ApplicationContext writing;
      CBrenmoDoc generated(writing);
      generated.OnNewDocument();
      AppendGeneratedNetwork(generated, kGraphBenchTasks);
      for (int t = 0; t < kGraphBenchTasks; ++t) generated.AddQuickTaskRisk(t);
      generated.RunTimeAnalysis(0, 0);
      generated.OnSaveDocument(file);
    }
    context.SetPictures(std::make_shared<QtPicturePort>());
    host = std::make_unique<HeadlessHost>(context);
    host->EventHub().SetStartupComplete(true);
    plan = host->OpenPlanDocument(file.string());
    if (plan == nullptr) return;
    CPlanWrapper wrapper(*host, PlanAutomationLink::Of(*host, *plan).DocumentRef());
    wrapper.SetIterations(BenchIterations());
    wrapper.SetUseRandomNumberSeed(true);
    wrapper.SetRandomNumberSeed(1);
    ready = wrapper.Analyse();
    // Tasks spread over the plan.
    for (int i = 0; i < kGraphBenchSelections; ++i)
      ids.push_back(plan->GetTask(i * (kGraphBenchTasks / kGraphBenchSelections))->ID);
  }
  ~GraphBenchPlan() {
    host.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  Ref<Dispatch> Graph() {
    return Ref<Dispatch>(CCOMHistogram::Create(*host, PlanAutomationLink::Of(*host, *plan).DocumentRef()).Get());
  }
};

GraphBenchPlan& BenchPlan() {
  static GraphBenchPlan plan;
  return plan;
}

void BM_GraphSelectViewType(benchmark::State& state) {
  GraphBenchPlan& bench = BenchPlan();
  if (!bench.ready) return state.SkipWithError("no results");
  const Ref<Dispatch> graph = bench.Graph();
  // The first call makes the object's graph; the selections follow.
  CallMember(*graph, "SelectViewType", InvokeKind::Method, {Variant::I4(kResultFinish), Variant::Text("")});
  std::size_t next = 0;
  for (auto _ : state) {
    const InvokeResult result = CallMember(*graph, "SelectViewType", InvokeKind::Method,
                                           {Variant::I4(kResultFinish), Variant::Text(bench.ids[next])});
    if (result.hr != S_OK) state.SkipWithError("refused");
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_GraphSelectViewType)->Unit(benchmark::kMillisecond);

// The engine's reader loading each task's finish distribution in turn.
void BM_LoadTaskDistribution(benchmark::State& state) {
  GraphBenchPlan& bench = BenchPlan();
  if (!bench.ready) return state.SkipWithError("no results");
  DocumentRiskRunServices services(*bench.plan);
  CRiskFile file(&services);
  std::size_t next = 0;
  for (auto _ : state) {
    if (!file.LoadTaskDistribution(kResultFinish, bench.ids[next])) state.SkipWithError("no distribution");
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_LoadTaskDistribution)->Unit(benchmark::kMillisecond);

// The windowless graph's own selection of each task, without the object.
void BM_GraphWindowShowItem(benchmark::State& state) {
  GraphBenchPlan& bench = BenchPlan();
  if (!bench.ready) return state.SkipWithError("no results");
  DocumentDistributionGraphPlan graphPlan(*bench.plan);
  QtTextMeasurer measurer;
  CHistogramDlg window(graphPlan, measurer);
  window.Initialise();
  std::size_t next = 0;
  for (auto _ : state) {
    if (!window.ShowItem(kResultFinish, bench.ids[next])) state.SkipWithError("no distribution");
    next = (next + 1) % bench.ids.size();
  }
}
BENCHMARK(BM_GraphWindowShowItem)->Unit(benchmark::kMillisecond);

void BM_GraphSavePictureAs(benchmark::State& state) {
  GraphBenchPlan& bench = BenchPlan();
  if (!bench.ready) return state.SkipWithError("no results");
  const Ref<Dispatch> graph = bench.Graph();
  CallMember(*graph, "SelectViewType", InvokeKind::Method, {Variant::I4(kResultFinish), Variant::Text(bench.ids[0])});
  const std::string name = (bench.folder / "object").string();
  for (auto _ : state) {
    const InvokeResult result = CallMember(*graph, "SavePictureAs", InvokeKind::Method,
                                           {Variant::Text(name), Variant::I4(3), Variant::I4(kPictureWidth),
                                            Variant::I4(kPictureHeight)});
    if (result.hr != S_OK) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_GraphSavePictureAs)->Unit(benchmark::kMillisecond);

// The graph window's own save of its picture with the statistics.
void BM_GraphWindowSavePicture(benchmark::State& state) {
  GraphBenchPlan& bench = BenchPlan();
  if (!bench.ready) return state.SkipWithError("no results");
  DocumentDistributionGraphPlan graphPlan(*bench.plan);
  QtTextMeasurer measurer;
  CHistogramDlg window(graphPlan, measurer);
  window.Initialise();
  window.ShowItem(kResultFinish, bench.ids[0]);
  const std::string path = (bench.folder / "window.png").string();
  const GraphPictureSource source = GraphWindowPicture(window, true, kPictureWidth, kPictureHeight,
                                                       CanvasRect{0, 0, kPictureWidth, kPictureHeight}, {});
  for (auto _ : state) {
    std::string error;
    if (!SaveGraphPicture(path, source, error)) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_GraphWindowSavePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
