// The object-model route of a Microsoft Project import on a generated file
// of 10,000 tasks: MSProject.Application opened through CMSPAutomation,
// about 40 properties and the field texts of every task read by dispatch
// id, and the file saved. Against BM_MspXmlImport at the same size, open
// plus walk should stay within half of it and the save within half again,
// so an import through the object model stays within 1.5 times the direct
// one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/exchange/msp_bench_files.h"

#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"

namespace quel {
namespace {

// Task properties an import reads of each task, by dispatch id.
constexpr DispId kWalkedProperties[] = {
    0,         188743703, 188743694, 188743696, 188743697, 188743698, 188743704, 188743711, 188743712, 188743713,
    188743715, 188743716, 188743717, 188743718, 188743719, 188743720, 188743721, 188743722, 188743686, 188743688,
    188743690, 188743772, 188743775, 188743782, 188744117, 188743707, 188743765, 188743808, 188743764, 188744082,
    188743731, 188743734, 188743737, 188743783, 188743784, 188743785, 188743752, 188743753, 188743767, 188743768};
// Fields read as the texts Microsoft Project shows.
constexpr std::int32_t kWalkedTexts[] = {188743711, 188743713, 188743775, 188743783, 188743752};

// Reads every task's properties and texts; the number of values read.
long WalkTasks(CMSPAutomation& wrapper) {
  CallArguments none;
  Ref<Dispatch> tasks = wrapper.GetProject()->Invoke(1, InvokeKind::PropertyGet, none).value.ObjectRef();
  const long count = static_cast<long>(tasks->Invoke(1, InvokeKind::PropertyGet, none).value.IntValue());
  long values = 0;
  for (long row = 1; row <= count; ++row) {
    CallArguments index;
    index.positional = {Variant::I4(static_cast<std::int32_t>(row))};
    Ref<Dispatch> task = tasks->Invoke(0, InvokeKind::PropertyGet, index).value.ObjectRef();
    if (!task) continue;
    for (const DispId id : kWalkedProperties) {
      InvokeResult value = task->Invoke(id, InvokeKind::PropertyGet, none);
      values += Succeeded(value.hr) ? 1 : 0;
    }
    for (const std::int32_t field : kWalkedTexts) {
      CallArguments which;
      which.positional = {Variant::I4(field)};
      values += Succeeded(task->Invoke(188743909, InvokeKind::Method, which).hr) ? 1 : 0;
    }
  }
  return values;
}

struct ObjectModelBenchRun {
  ClassRegistry registry;
  CMSPAutomation wrapper;
  ObjectModelBenchRun() {
    RegisterMSProjectClass(registry);
    wrapper.SetClassRegistry(&registry);
    wrapper.SetErrorLogFolder(std::filesystem::temp_directory_path());
  }
  bool Open() {
    return wrapper.CreateInstance(nullptr, 1, 0) == 1 && wrapper.OpenFile(GeneratedMspProjectFile(10000).string(), 1, 0) == 1;
  }
};

void BM_MspObjectModelOpenAndWalk(benchmark::State& state) {
  ObjectModelBenchRun run;
  long values = 0;
  for (auto _ : state) {
    if (!run.Open()) {
      state.SkipWithError("open failed");
      return;
    }
    values = WalkTasks(run.wrapper);
    state.PauseTiming();
    run.wrapper.CloseFile(0);
    state.ResumeTiming();
  }
  state.counters["tasks"] = 10000;
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_MspObjectModelOpenAndWalk)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MspObjectModelSave(benchmark::State& state) {
  ObjectModelBenchRun run;
  if (!run.Open()) {
    state.SkipWithError("open failed");
    return;
  }
  const std::filesystem::path saved = GeneratedMspProjectFile(10000).parent_path() / "saved-10000.xml";
  for (auto _ : state) {
    if (run.wrapper.SaveFile(saved.string(), 0) != 1) state.SkipWithError("save failed");
  }
  state.counters["tasks"] = 10000;
}
BENCHMARK(BM_MspObjectModelSave)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
