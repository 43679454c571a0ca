// Microsoft Project XML both ways, on generated files of 5,000 and 50,000
// tasks (five outline levels, two links per work task): the import through
// the bundled style sheet with the default answers, and the export of the
// imported plan through the shipped export sheet. Time per task should stay
// flat (the 50k/5k ratio below about 12); the reference runs are the XML
// plan read (the import should stay within about three times it) and the
// XML plan write (the export within about twice it) of the same plan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "bench/exchange/msp_bench_files.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/file_dialog_system.h"

namespace quel {
namespace {

void UseBenchProgramFolder(ApplicationContext& context) { context.m_strProgramFolder = QUEL_BENCH_RESOURCES; }

// Imports the file into a new plan of the host; false when it failed.
bool ImportMspFile(ApplicationContext& context, BenchImportHost& host, const std::filesystem::path& file) {
  CBrenmoDoc* plan = host.CreateDocument();
  plan->OnNewDocument();
  CImport run(context, *plan);
  return run.ImportProjectXml(*plan, file) != 0;
}

// The style-sheet prompt of the export, answered with the shipped sheet.
class ShippedSheetDialogs final : public IFileDialogSystem {
 public:
  FileDialogAnswer Run(const FileDialogRequest&) override {
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.paths.push_back((std::filesystem::path(QUEL_BENCH_RESOURCES) / "Others" / kMspExportStyleSheet).string());
    return answer;
  }
};

void BM_MspXmlImport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const std::filesystem::path& file = GeneratedMspProjectFile(tasks);
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  UseBenchProgramFolder(context);
  BenchImportHost host(context);
  for (auto _ : state) {
    if (!ImportMspFile(context, host, file)) state.SkipWithError("import failed");
    state.PauseTiming();
    host.DropPlan();
    state.ResumeTiming();
  }
  state.counters["tasks"] = tasks;
}
BENCHMARK(BM_MspXmlImport)->Arg(5000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: the same plan written as an XML plan file and read back.
void BM_MspXmlReferencePlanRead(benchmark::State& state) {
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  UseBenchProgramFolder(context);
  BenchImportHost host(context);
  if (!ImportMspFile(context, host, GeneratedMspProjectFile(50000))) {
    state.SkipWithError("import failed");
    return;
  }
  const std::filesystem::path planFile = MspBenchFolder() / "plan-50000.plnx";
  CQuellarionXMLExport writer(*host.Plan(), planFile, nullptr);
  if (writer.GetResult() != XmlPlanWriteResult::Written) state.SkipWithError("write failed");
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    state.ResumeTiming();
    CImport run(context, *plan);
    if (run.ReadXmlPlan(*plan, planFile) != 1) state.SkipWithError("read failed");
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MspXmlReferencePlanRead)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MspXmlExport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const bool throughSheet = state.range(1) != 0;
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  UseBenchProgramFolder(context);
  BenchImportHost host(context);
  if (!ImportMspFile(context, host, GeneratedMspProjectFile(tasks))) {
    state.SkipWithError("import failed");
    return;
  }
  ShippedSheetDialogs dialogs;
  FileDialogFolders folders;
  CFilePrompt prompt(context, dialogs, folders);
  const std::filesystem::path target = MspBenchFolder() / ("export-" + std::to_string(tasks) + ".xml");
  for (auto _ : state) {
    CQuellarionXMLExport writer(*host.Plan(), target, throughSheet ? &prompt : nullptr);
    if (writer.GetResult() != XmlPlanWriteResult::Written) state.SkipWithError("export failed");
  }
  state.counters["tasks"] = tasks;
}
// Second argument 1: through the style sheet; 0: the XML plan write alone.
BENCHMARK(BM_MspXmlExport)
    ->Args({5000, 1})
    ->Args({50000, 1})
    ->Args({50000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
