#pragma once
// A real plan with a Gantt chart for the quick-risk dialogs' tests: tasks
// with durations in days, the chart's filter and row selection, and the
// messages the dialogs showed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "model/filters/filter.h"
#include "model/fields/task_fields.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/editing/cell_selection.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"

namespace quel {

class QuickRiskDialogFixture : public ::testing::Test {
 protected:
  QuickRiskDialogFixture() {
    TestApp();
    ViewFactory factory;
    RegisterBarchartView(factory);
    plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
  }
  int Days(int days) { return days * plan->GetSubUnitsPerDay(); }
  int AddTask(const std::string& id, int days) {
    const int task = AppendTestTask(*plan, id, Days(days));
    plan->UpdateViewBases(nullptr, kHintGeneral);
    return task;
  }
  CViewBarchart& Chart() {
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(*plan)->Window(0)->GetTabWnd(0)->GetPane(0));
  }
  // The chart shows only the task with that ID.
  void FilterChartTo(const std::string& id) {
    CFilter filter(&plan->GetTaskFields());
    filter.SetDescription("Only " + id);
    filter.GetCriterion(filter.AppendCriterion()).Selection = id;
    Chart().ApplyFilter(&filter);
  }
  // Whole rows first to last selected.
  void SelectChartRows(int first, int last) {
    Chart().Selection().Select(-1, first);
    if (last != first) Chart().Selection().ExtendTo(-1, last);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : test.Prompt().Shown()) texts.push_back(shown.text);
    return texts;
  }
  int UndoSteps() { return plan->GetUndoHistory().GetUndoCount(); }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

}  // namespace quel
