// The export of a plan through the Microsoft Project stand-in: the plan
// imported from the generated file of BM_MspXmlImport with 20 calendars,
// written as a new project (calendars with every exception day, resources,
// tasks with their dates and check values, links) and saved. 50,000 tasks
// should cost less than 12 times 5,000: the stand-in's records grow by one
// step each, and the calendars' exception pass looks once at each day.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "bench/exchange/msp_bench_files.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"

namespace quel {
namespace {

constexpr int kExportCalendars = 20;

void BM_MspExport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  context.m_strProgramFolder = QUEL_BENCH_RESOURCES;
  BenchImportHost host(context);
  CBrenmoDoc* plan = host.CreateDocument();
  plan->OnNewDocument();
  CImport reader(context, *plan);
  if (reader.ImportProjectXml(*plan, GeneratedMspProjectFile(tasks)) == 0) {
    state.SkipWithError("import failed");
    return;
  }
  for (int c = static_cast<int>(plan->GetCalendarNames().size()); c < kExportCalendars; ++c)
    plan->AddCalendar("Calendar " + std::to_string(c));
  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  const std::filesystem::path target = MspBenchFolder() / ("exported-" + std::to_string(tasks) + ".xml");
  for (auto _ : state) {
    CMSPExport run(*plan);
    run.Automation().SetClassRegistry(&registry);
    run.Automation().SetErrorLogFolder(runtime.Folder());
    if (run.ExportProject(target.string()) != 1) state.SkipWithError("export failed");
  }
  state.counters["tasks"] = plan->GetTaskCount();
  state.counters["calendars"] = static_cast<double>(plan->GetCalendarNames().size());
}
BENCHMARK(BM_MspExport)->Arg(5000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
