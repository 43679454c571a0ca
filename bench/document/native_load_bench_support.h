#pragma once
// Times loading a native plan file from its bytes: each timed step loads
// the bytes into a new plan document; making and dropping the document is
// left out of the time. load_MB: what one load allocates.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/plan_file_open.h"
#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"

namespace quel {

inline void TimeNativePlanLoads(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    auto document = std::make_unique<CBrenmoDoc>(context);
    PlanFileCompanion companion;
    PlanFileParts parts = BindPlanFileParts(*document, companion);
    DocumentPlanLoadHost host(*document);
    CArchive archive = CArchive::ForLoading(bytes, "large.plan");
    const std::size_t before = bench::AllocatedBytes();
    state.ResumeTiming();
    const PlanLoadResult result = LoadPlan(archive, parts, host);
    if (!result.loaded) state.SkipWithError(result.failure.c_str());
    benchmark::DoNotOptimize(document->GetTaskCount());
    state.PauseTiming();
    state.counters["load_MB"] = static_cast<double>(bench::AllocatedBytes() - before) / 1e6;
    document.reset();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

}  // namespace quel
