#pragma once
// A Gantt view on a generated plan, drawn on a screenless window, for the
// view benchmarks: the plan's tasks come from the default task, each filled
// by the benchmark, then scheduled once.
#include <functional>
#include <memory>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/view_barchart.h"

namespace quel {

struct GanttBenchScreen {
  // `fill` gives the i-th task its fields; `prepare` (optional) sets the
  // view up before its first update.
  GanttBenchScreen(int tasks, const std::function<void(int, CTask&)>& fill, bool alignTaskBars,
                   const std::function<void(CViewBarchart&)>& prepare = {}) {
    context.options.alignTaskBars = alignTaskBars;
    plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    for (int i = 0; i < tasks; ++i) {
      CTask task = plan->GetRecords().GetDefaultTask();
      fill(i, task);
      plan->AppendTask(task, false);
    }
    plan->RunTimeAnalysis(0, 0);
    view = std::make_unique<CViewBarchart>(plan.get());
    view->SetHost(&host);
    view->SetTextMeasurer(&measurer);
    if (prepare) prepare(*view);
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
  }
  ~GanttBenchScreen() {
    view->SetTextMeasurer(nullptr);
    view->SetHost(nullptr);
  }
  GanttBenchScreen(const GanttBenchScreen&) = delete;
  GanttBenchScreen& operator=(const GanttBenchScreen&) = delete;

  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<CViewBarchart> view;
  FixedTextMeasurer measurer{7, 14};
  QuietViewHost host{1920, 1080};
};

}  // namespace quel
