#pragma once
// One undo step measured the same way by every undo benchmark: the time of
// the command, of its Undo and of its Redo, the time analyses each replay
// ran, the size the record reports and the heap it holds (glibc's
// mallinfo2: what freeing the record gives back), and how far the one is
// off the other. The plan ends as it began (Undo after Redo).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

// Counts the plan's time analyses.
class UndoBenchAnalysisCount final : public ITimeAnalysisEvents {
 public:
  void BeforeTimeAnalysis() override {}
  void AfterTimeAnalysis() override { ++count; }
  void BeforeRiskIteration(int) override {}
  int count = 0;
};

// Small blocks and those mapped on their own.
inline std::size_t UndoBenchHeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

inline double UndoBenchMilliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Runs `command()` (which adds one step), then Undo, Redo and Undo again.
template <typename Command>
void MeasureUndoStep(benchmark::State& state, CBrenmoDoc& plan, UndoBenchAnalysisCount& analyses, Command command) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    plan.ClearUndoList();
    const auto t0 = Clock::now();
    command();
    const auto t1 = Clock::now();
    const CUndo* record = plan.GetUndoHistory().GetNewestUndo();
    state.counters["reported_bytes"] = record != nullptr ? record->GetSize() : 0;
    analyses.count = 0;
    plan.OnUndo();
    const auto t2 = Clock::now();
    state.counters["analyses_undo"] = analyses.count;
    analyses.count = 0;
    plan.OnRedo();
    const auto t3 = Clock::now();
    state.counters["analyses_redo"] = analyses.count;
    plan.OnUndo();
    // The heap the record holds, apart from what the command changed in the
    // plan: what freeing it gives back.
    const std::size_t heapHeld = UndoBenchHeapInUse();
    plan.ClearUndoList();
    const double heapBytes = static_cast<double>(heapHeld) - static_cast<double>(UndoBenchHeapInUse());
    state.counters["heap_bytes"] = heapBytes;
    state.counters["size_off_pct"] =
        heapBytes > 0 ? 100.0 * (state.counters["reported_bytes"] - heapBytes) / heapBytes : 0.0;
    state.counters["command_ms"] = UndoBenchMilliseconds(t1 - t0);
    state.counters["undo_ms"] = UndoBenchMilliseconds(t2 - t1);
    state.counters["redo_ms"] = UndoBenchMilliseconds(t3 - t2);
  }
}

}  // namespace quel
