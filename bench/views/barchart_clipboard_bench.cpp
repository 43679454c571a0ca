// Cut, copy and paste in the Gantt view of a 50,000-task plan: a copy of
// 10,000 whole tasks (20,000 links among them, 8,000 assignments, 5,000
// duration risks) and its paste at the end of the plan, and a cell copy of
// 50,000 rows by 7 columns. Each paste is undone untimed, so every
// iteration starts from the same plan.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "core/app/clipboard_port.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// Drives the view's copy and paste commands through a MemoryClipboard, on one large plan that all
// three benchmarks share. ClipboardPlan builds the plan, its links, assignments and risks and then
// the view, on first use. Each benchmark selects a range and calls the edit command, with
// selection and undo kept out of the timed part. Because the plan is shared, a benchmark that
// changes it has to put it back.
constexpr int kClipboardBenchTasks = 50000;
constexpr int kClipboardBenchCopied = 10000;

struct ClipboardBenchPlan {
  // Members are destroyed in reverse order: the view before the plan it points to, and the plan
  // before its context.
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<CViewBarchart> view;

  ClipboardBenchPlan() : plan(std::make_unique<CBrenmoDoc>(context)) {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    doc.SetTitle("Clipboard bench");
    CTask task = doc.GetRecords().GetDefaultTask();
    for (int i = 0; i < kClipboardBenchTasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.RemainingDuration = 1 + i % 7;
      doc.AppendTask(task, false);
    }
    doc.AddResource("R1", "Crew", 1, 10.0, 0, false, false, false);
    {
      // Two links from each copied task, written into the table in one pass.
      LinkBatch batch(doc.GetRecords(), doc.GetNetwork());
      // Task i links to i + 1 and i + 2, so the last copied task, 9,999, reaches 10,000 and
      // 10,001. The plan must therefore hold at least two tasks more than are copied.
      for (int i = 0; i < kClipboardBenchCopied; ++i) {
        for (const auto& [to, kind] : {std::pair{i + 1, kLinkFinishToStart}, std::pair{i + 2, kLinkStartToStart}}) {
          LinkValues values;
          values.kind = kind;
          // Each link is entered twice, once from either end, with the flag true on the side it
          // leaves from. Both halves carry the same values.
          batch.AddLinkHalf(i, to, values, true);
          batch.AddLinkHalf(to, i, values, false);
        }
      }
      batch.Commit();
    }
    for (int i = 0; i < kClipboardBenchCopied; ++i) {
      // Four tasks in five get an assignment, giving 8,000, and every even one below gets a
      // duration risk, giving 5,000.
      if (i % 5 != 0) {
        CAssignment assignment;
        assignment.Amount = 1.0;
        doc.InsertAssignment(i, assignment, 0);
      }
      if (i % 2 == 0) doc.SetTaskDurationRisk(1, 2, 4, i, true);
    }
    doc.RunTimeAnalysis(0, 0);
    // Created last, so that it opens on a complete and analysed plan.
    view = std::make_unique<CViewBarchart>(&doc);
  }
};

ClipboardBenchPlan& ClipboardPlan() {
  static ClipboardBenchPlan plan;
  return plan;
}

void SelectCopiedRows(CViewBarchart& view) {
  // Column -1 selects whole rows, so the copy takes tasks. The cell benchmark starts from column 0
  // instead and reads its result as text.
  view.Selection().Select(-1, 0);
  view.Selection().ExtendTo(-1, kClipboardBenchCopied - 1);
}

void BM_CopyTenThousandTasks(benchmark::State& state) {
  ClipboardBenchPlan& large = ClipboardPlan();
  MemoryClipboard clipboard;
  for (auto _ : state) {
    state.PauseTiming();
    SelectCopiedRows(*large.view);
    state.ResumeTiming();
    large.view->OnEditCopy(clipboard);
  }
  state.counters["bytes"] = static_cast<double>(clipboard.GetBytes(kClipTasks).size());
}
BENCHMARK(BM_CopyTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteTenThousandTasks(benchmark::State& state) {
  ClipboardBenchPlan& large = ClipboardPlan();
  MemoryClipboard clipboard;
  SelectCopiedRows(*large.view);
  // Copied once before the loop, so only pasting is timed and each pass pastes the same tasks.
  large.view->OnEditCopy(clipboard);
  for (auto _ : state) {
    state.PauseTiming();
    large.view->Selection().Select(1, kClipboardBenchTasks - 1);
    state.ResumeTiming();
    large.view->OnEditPaste(clipboard);
    state.PauseTiming();
    large.plan->OnUndo();
    // Must follow the undo, which needs the list. Emptying it keeps the records of earlier pastes
    // from building up.
    large.plan->ClearUndoList();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CopyCellsFiftyThousandRowsSevenColumns(benchmark::State& state) {
  ClipboardBenchPlan& large = ClipboardPlan();
  MemoryClipboard clipboard;
  for (auto _ : state) {
    state.PauseTiming();
    large.view->Selection().Select(0, 0);
    // Columns 0 to 6 over all rows make 350,000 cells.
    large.view->Selection().ExtendTo(6, kClipboardBenchTasks - 1);
    state.ResumeTiming();
    large.view->OnEditCopy(clipboard);
  }
  state.counters["bytes"] = static_cast<double>(clipboard.GetText().size());
}
BENCHMARK(BM_CopyCellsFiftyThousandRowsSevenColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace quel
