#pragma once
// Plans of many short tasks for the printing tests: a Gantt view on a new
// plan, and tasks whose starts step two days apart and go round every
// `span` tasks, so many rows keep a short plan.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {

inline std::unique_ptr<CBrenmoDoc> MakePrintedPlan(DocumentTestContext& context) {
  auto plan = context.MakeNewPlan();
  ViewFactory factory;
  RegisterBarchartView(factory);
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
  return plan;
}

inline CViewBarchart& PrintedGantt(CBrenmoDoc& plan) {
  return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(plan)->Window(0)->GetTabWnd(0)->GetPane(0));
}

// Tasks "T1", "T2", ... described "Task number N", `length` days long.
inline void AddPrintedTasks(CBrenmoDoc& plan, int count, int span, int length) {
  for (int i = 0; i < count; ++i) {
    CTask task;
    task.ID = "T" + std::to_string(i + 1);
    task.Description = "Task number " + std::to_string(i + 1);
    task.Start = 2 * (i % span);
    task.Finish = task.Start + length - 1;
    task.EarlyStart = task.Start;
    task.LateStart = task.Start;
    task.EarlyFinish = task.Finish;
    task.LateFinish = task.Finish;
    task.RemainingDuration = length;
    task.CalculatedDuration = length;
    ASSERT_TRUE(plan.AppendTask(task, false));
  }
  plan.UpdateViewBases(nullptr, kHintGeneral);
}

}  // namespace quel
