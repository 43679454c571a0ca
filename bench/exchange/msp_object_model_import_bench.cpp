// A Microsoft Project import through the object model, on the generated
// files of BM_MspXmlImport: the import driver opens the file in the
// stand-in, takes the mappings without a dialog (the defaults, with 20
// custom fields chosen as the profile keeps them), reads settings,
// calendars, resources, tasks with their risk inputs, user fields and
// assignments, links and the summary structure into a new plan and runs the
// final checks. Against BM_MspXmlImport of the same size it should stay
// within 1.5 times; 50,000 tasks should cost less than 12 times 5,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/exchange/import_bench_support.h"
#include "bench/exchange/msp_bench_files.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msp_xml/msp_user_fields.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "model/fields/task_fields.h"
#include "platform/automation/class_registry.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr std::size_t kChosenCustomFields = 20;

void BM_MspObjectModelImport(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  const std::filesystem::path& file = GeneratedMspProjectFile(tasks);
  TemporaryRuntimeFolder runtime;
  ApplicationContext context;
  context.m_strProgramFolder = QUEL_BENCH_RESOURCES;
  auto profile = std::make_shared<Profile>(runtime.Folder() / "bench.ini");
  for (std::size_t i = 0; i < kChosenCustomFields; ++i) {
    const long constant = kMspCustomFieldConstants[i];
    profile->WriteProfileInt("Microsoft\\UDF", std::to_string(constant), static_cast<int>(constant));
  }
  context.SetProfile(profile);
  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  int read = 0;
  int chosen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    CImportXmlLogFile log(context.Clock());
    CMSPFileImport import;
    import.classRegistry = &registry;
    bool runScheduleCheck = false;
    bool showImportLog = false;
    state.ResumeTiming();
    if (import.Import(context, *plan, file.string(), &log, runScheduleCheck, showImportLog, true) == 0) {
      state.SkipWithError("import failed");
      return;
    }
    read = plan->GetTaskCount();
    // The chosen custom fields became "MSP ..." user fields.
    int found = 0;
    chosen = 0;
    for (std::size_t i = 0; i < kChosenCustomFields; ++i)
      chosen += plan->GetTaskFields().FindUserFieldByName(found, "MSP " + MspCustomFieldLabel(i)) ? 1 : 0;
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["tasks"] = read;
  state.counters["userFields"] = chosen;
}
BENCHMARK(BM_MspObjectModelImport)->Arg(5000)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
