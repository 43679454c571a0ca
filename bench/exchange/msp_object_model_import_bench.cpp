// The object-model read of a Microsoft Project import on the generated
// files of BM_MspXmlImport: the stand-in opens the file and CImportMSP_API
// reads settings, calendars, resources, tasks with their risk inputs and
// assignments, links and the summary structure into a new plan (default
// mappings, no dialog). Against BM_MspXmlImport of the same size it should
// stay within 1.5 times; 50,000 tasks should cost less than 12 times 5,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "platform/automation/class_registry.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"

namespace quel {
namespace {

std::filesystem::path ObjectModelImportFile(int tasks) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel-msp-object-model-import-bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path made = folder / ("project-" + std::to_string(tasks) + ".xml");
  if (!std::filesystem::exists(made)) std::ofstream(made, std::ios::binary) << WriteMspProjectXml(MakeLargeMspProject(tasks, 5));
  return made;
}

void BM_MspObjectModelImport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const std::filesystem::path file = ObjectModelImportFile(tasks);
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  int read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    CMSPAutomation automation;
    automation.SetClassRegistry(&registry);
    automation.SetErrorLogFolder(runtime.Folder());
    MspFileImportMappings mappings;
    CImportXmlLogFile log(context.Clock());
    CMSPFileImport import;
    import.document = plan.get();
    import.automation = &automation;
    import.mappings = &mappings;
    import.path = file.string();
    state.ResumeTiming();
    if (!automation.CreateInstance(plan.get(), 1, 0) || !automation.OpenFile(file.string(), 1, 0)) {
      state.SkipWithError("open failed");
      return;
    }
    CImportMSP_API reader;
    if (!reader.ImportProject_Data(import, &log)) {
      state.SkipWithError("read failed");
      return;
    }
    read = plan->GetTaskCount();
    state.PauseTiming();
    CallArguments quit;
    quit.positional = {Variant::I4(0)};
    if (Ref<Dispatch> application = automation.GetApplication()) application->Invoke(114, InvokeKind::Method, quit);
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["tasks"] = read;
}
BENCHMARK(BM_MspObjectModelImport)->Arg(5000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
